// The session picture drawn by Qt Charts, in a module of its own that the game loads when it
// first shows a plot: Qt Charts and the OpenGL libraries it needs then cost start-up nothing.
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPen>
#include <QScatterSeries>
#include <QLogValueAxis>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/qt/plot/plot_module.h"

namespace zarvik::platform {

namespace {

constexpr qreal lineWidth = 1.5;
constexpr qreal markerSize = 8;
constexpr int chartMargin = 4;
// A counting axis spans at least this many, and has at most this many ticks after its first.
constexpr qreal fewestCounted = 10;
constexpr qreal mostCountedTicks = 10;

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

struct Range {
    qreal low = std::numeric_limits<qreal>::max();
    qreal high = std::numeric_limits<qreal>::lowest();
    void add(qreal value) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    // Axes need some extent: none from no points, one around a single value.
    void applyTo(QValueAxis& axis) const {
        qreal from = low, to = high;
        if (from > to) from = 0, to = 1;
        if (from == to) from -= 1, to += 1;
        axis.setRange(from, to);
        axis.applyNiceNumbers();
    }
    // Whole powers of ten around the points, labelled at each: "$1,000".
    void applyPowersTo(QLogValueAxis& axis, AxisNumbers numbers) const {
        const bool none = low > high;
        const qreal from = none ? 1 : std::pow(10.0, std::floor(std::log10(low)));
        const qreal to = none ? 10 : std::max(from * 10, std::pow(10.0, std::ceil(std::log10(high))));
        axis.setBase(10);
        axis.setRange(from, to);
        axis.setMinorTickCount(8);
        const QString digits = from < 1 ? QStringLiteral("%.2f") : QStringLiteral("%.0f");
        axis.setLabelFormat(numbers == AxisNumbers::Money ? QLatin1Char('$') + digits
                            : numbers == AxisNumbers::Percent ? digits + QLatin1Char('%')
                                                              : QStringLiteral("%g"));
    }
    // A counting axis: whole numbers from the lowest, at least fewestCounted of them, with a
    // tick every 1, 2 or 5 times a power of ten.
    void applyCountingTo(QValueAxis& axis) const {
        const qreal from = low > high ? 0 : std::floor(low);
        const qreal to = std::max(low > high ? from : std::ceil(high), from + fewestCounted);
        qreal step = 1;
        for (qreal power = 1; (to - from) / step > mostCountedTicks; power *= 10) {
            for (const qreal nice : {1.0, 2.0, 5.0, 10.0}) {
                step = nice * power;
                if ((to - from) / step <= mostCountedTicks) break;
            }
        }
        axis.setTickType(QValueAxis::TicksDynamic);
        axis.setTickAnchor(from);
        axis.setTickInterval(step);
        axis.setRange(from, from + std::ceil((to - from) / step) * step);
        axis.setMinorTickCount(0);
        axis.setLabelFormat(QStringLiteral("%.0f"));
    }
};

QXYSeries* makeSeries(const PlotSeries& series) {
    if (series.markersOnly) {
        auto* marks = new QScatterSeries;
        marks->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        marks->setMarkerSize(markerSize);
        return marks;
    }
    return new QLineSeries;
}

// After the series joined the chart: its theme colours every new series.
void styleSeries(QXYSeries& shown, const PlotSeries& series) {
    const QColor colour(series.colour.red, series.colour.green, series.colour.blue);
    if (auto* marks = qobject_cast<QScatterSeries*>(&shown)) {
        marks->setColor(colour);
        marks->setBorderColor(colour);
        return;
    }
    QPen pen(colour);
    pen.setWidthF(lineWidth);
    pen.setStyle(series.dashed ? Qt::DashLine : Qt::SolidLine);
    shown.setPen(pen);
}

// Whole numbers where the ticks are a whole unit or more apart, hundredths where closer.
int labelDecimals(const QValueAxis& axis) {
    const int gaps = std::max(1, axis.tickCount() - 1);
    return (axis.max() - axis.min()) / gaps < 1 ? 2 : 0;
}

// Written through the chart's locale (see showPlot), which separates thousands; the format
// only gives what stands around the number and its decimals.
void labelAxis(QValueAxis& axis, AxisNumbers numbers) {
    const QString digits = QStringLiteral("%.%1f").arg(labelDecimals(axis));
    switch (numbers) {
        case AxisNumbers::Plain: axis.setLabelFormat(QStringLiteral("%g")); break;  // whole numbers without a point
        case AxisNumbers::Money: axis.setLabelFormat(QLatin1Char('$') + digits); break;
        case AxisNumbers::Percent: axis.setLabelFormat(digits + QLatin1Char('%')); break;
    }
}

// Made before the view: a view made without one makes a chart of its own, which it would not
// delete once replaced.
QChart* plainChart() {
    auto* chart = new QChart;
    chart->setTheme(QChart::ChartThemeLight);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundRoundness(0);
    // Qt's margins are made for a page of its own; in a tool window they leave the lines no room.
    chart->setMargins(QMargins(chartMargin, chartMargin, chartMargin, chartMargin));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

}  // namespace

void showPlot(QChartView& view, const Plot& plot) {
    QChart* shown = view.chart();
    shown->removeAllSeries();
    for (QAbstractAxis* axis : shown->axes()) {
        shown->removeAxis(axis);
        delete axis;
    }
    shown->setTitle(fromUtf8(plot.title));

    QAbstractAxis* xAxis = nullptr;
    auto* xValues = plot.xLogarithmic ? nullptr : new QValueAxis;
    auto* xPowers = plot.xLogarithmic ? new QLogValueAxis : nullptr;
    if (xValues != nullptr) xAxis = xValues;
    else xAxis = xPowers;
    auto* yAxis = new QValueAxis;
    xAxis->setTitleText(fromUtf8(plot.xTitle));
    yAxis->setTitleText(fromUtf8(plot.yTitle));
    // Money and percentages in the game's English, whatever the desktop's language; plain
    // numbers as printf writes them.
    const bool written = plot.xNumbers != AxisNumbers::Plain || plot.yNumbers != AxisNumbers::Plain;
    shown->setLocalizeNumbers(written);
    shown->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    shown->addAxis(xAxis, Qt::AlignBottom);
    shown->addAxis(yAxis, Qt::AlignLeft);

    Range xRange, yRange;
    for (const PlotSeries& series : plot.series) {
        QXYSeries* line = makeSeries(series);
        line->setName(fromUtf8(series.name));
        QList<QPointF> points;
        points.reserve(qsizetype(series.points.size()));
        for (const PlotPoint& point : series.points) {
            if (plot.xLogarithmic && point.x <= 0) continue;
            points.append(QPointF(point.x, point.y));
            xRange.add(point.x);
            yRange.add(point.y);
        }
        line->replace(points);
        shown->addSeries(line);
        styleSeries(*line, series);
        line->attachAxis(xAxis);
        line->attachAxis(yAxis);
    }
    if (xPowers != nullptr) {
        xRange.applyPowersTo(*xPowers, plot.xNumbers);
    } else if (plot.xCounts) {
        xRange.applyCountingTo(*xValues);
    } else {
        xRange.applyTo(*xValues);
    }
    yRange.applyTo(*yAxis);
    // A counting axis has its whole-number labels already.
    if (xValues != nullptr && !plot.xCounts) labelAxis(*xValues, plot.xNumbers);
    labelAxis(*yAxis, plot.yNumbers);
}

}  // namespace zarvik::platform

extern "C" {

QWidget* zarvikMakePlot(QWidget* parent) {
    auto* view = new QChartView(zarvik::platform::plainChart(), parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setBackgroundBrush(Qt::white);
    return view;
}

void zarvikShowPlot(QWidget* plot, const zarvik::platform::Plot* shown) {
    if (auto* view = qobject_cast<QChartView*>(plot)) zarvik::platform::showPlot(*view, *shown);
}

}
