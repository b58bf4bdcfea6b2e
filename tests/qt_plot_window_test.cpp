// A plot's window on Qt's offscreen platform: it opens at the size its parts ask for where the
// screen has room, and the axes write their numbers as the plot asks: plain, in dollars with
// thousands separated, or as percentages, read from the labels Qt Charts draws.
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QValueAxis>
#include <QXYSeries>

#include "platform/qt/qt_plot.h"
#include "platform/qt/qt_tool_window.h"
#include "tests/qt_extras_fixture.h"

namespace zarvik::test {
namespace {

using platform::AxisNumbers;

constexpr int plotPart = 1;

struct PlotAxes : ExtrasFixture {
    // The texts of the labels along one axis, as drawn: the numbers under the plot area or left of it.
    QStringList labels(Qt::Orientation orientation) {
        auto* view = tool->plotWidget(plotPart)->findChild<QChartView*>();
        QStringList texts;
        if (view == nullptr) return texts;
        const QRectF area = view->chart()->plotArea();
        for (QGraphicsItem* item : view->scene()->items()) {
            auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            // The titles and the legend have no digits.
            if (text == nullptr || !text->isVisible() || !text->toPlainText().contains(QRegularExpression("\\d"))) continue;
            const QPointF at = text->mapToScene(text->boundingRect().center());
            const bool below = at.y() > area.bottom() && at.x() > area.left() - 20 && at.x() < area.right() + 20;
            const bool left = at.x() < area.left() && at.y() > area.top() - 10 && at.y() < area.bottom() + 10;
            if (orientation == Qt::Horizontal ? below : left) texts << text->toPlainText();
        }
        return texts;
    }
    platform::ToolWindow* open(QSize plotSize = QSize(560, 360)) {
        const platform::ToolWindowSpec spec{
            .title = "Risk",
            .parts = {{.kind = platform::ToolPartKind::Plot, .id = plotPart, .width = plotSize.width(), .height = plotSize.height()}}};
        handle = extras.openToolWindow(spec, reports);
        tool = extras.toolWindow(handle);
        return tool;
    }
    void show(double xTop, AxisNumbers x, AxisNumbers y) {
        platform::Plot plot{.title = "Risk", .xTitle = "Bankroll", .yTitle = "Risk of ruin"};
        plot.series = {{.name = "Lifetime", .colour = {0, 0, 200}, .points = {{0, 100}, {xTop / 2, 30}, {xTop, 4}}}};
        plot.xNumbers = x;
        plot.yNumbers = y;
        extras.setPlot(handle, plotPart, plot);
        tool->resize(tool->sizeHint());
        QApplication::processEvents();
        // The labels of the axes replaced go with them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    platform::ToolWindowHandle handle;
    platform::ToolWindow* tool = nullptr;
    ToolReports reports;
};

bool allMatch(const QStringList& texts, const QString& pattern) {
    const QRegularExpression whole(QRegularExpression::anchoredPattern(pattern));
    return !texts.isEmpty() && std::all_of(texts.begin(), texts.end(), [&](const QString& t) { return whole.match(t).hasMatch(); });
}

TEST_F(PlotAxes, MoneyIsInDollarsWithThousandsSeparatedAndPercentagesHaveTheirSign) {
    createShown();
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(tool->plotWidget(plotPart)->drawn());
    show(2500000, AxisNumbers::Money, AxisNumbers::Percent);
    const QStringList money = labels(Qt::Horizontal), percent = labels(Qt::Vertical);
    EXPECT_TRUE(allMatch(money, R"(\$\d{1,3}(,\d{3})*)")) << money.join(" | ").toStdString();
    EXPECT_TRUE(money.contains("$2,500,000") || money.contains("$3,000,000")) << money.join(" | ").toStdString();
    EXPECT_TRUE(allMatch(percent, R"(\d{1,3}%)")) << percent.join(" | ").toStdString();
    EXPECT_TRUE(percent.contains("100%")) << percent.join(" | ").toStdString();

    // Ticks closer than a dollar show the cents.
    show(1.6, AxisNumbers::Money, AxisNumbers::Percent);
    EXPECT_TRUE(allMatch(labels(Qt::Horizontal), R"(\$\d\.\d\d)")) << labels(Qt::Horizontal).join(" | ").toStdString();

    // Plain numbers stay as they were: no sign, no separator.
    show(2500, AxisNumbers::Plain, AxisNumbers::Plain);
    EXPECT_TRUE(allMatch(labels(Qt::Horizontal), R"(\d+)")) << labels(Qt::Horizontal).join(" | ").toStdString();
}


// By powers of ten the money axis is labelled at each whole power that the points span;
// a point at $0 has no place on it and is left out.
TEST_F(PlotAxes, ALogarithmicMoneyAxisIsLabelledAtPowersOfTen) {
    createShown();
    ASSERT_NE(open(), nullptr);
    platform::Plot plot{.title = "Risk", .xTitle = "Bankroll", .yTitle = "Risk of ruin"};
    plot.series = {{.name = "Lifetime", .colour = {0, 0, 200}, .points = {{0, 100}, {150, 60}, {2000, 20}, {150000, 1}}}};
    plot.xNumbers = AxisNumbers::Money;
    plot.yNumbers = AxisNumbers::Percent;
    plot.xLogarithmic = true;
    extras.setPlot(handle, plotPart, plot);
    tool->resize(tool->sizeHint());
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList money = labels(Qt::Horizontal);
    EXPECT_TRUE(allMatch(money, R"(\$1(0|,000)*)")) << money.join(" | ").toStdString();
    for (const char* power : {"$100", "$1,000", "$10,000", "$100,000", "$1,000,000"})
        EXPECT_TRUE(money.contains(power)) << power << ": " << money.join(" | ").toStdString();
    auto* view = tool->plotWidget(plotPart)->findChild<QChartView*>();
    ASSERT_NE(view, nullptr);
    const auto lines = view->chart()->series();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(static_cast<QXYSeries*>(lines[0])->count(), 3) << "the point at $0 is left out";
}
TEST_F(PlotAxes, AWindowOfALargePlotStaysOnTheScreenAndKeepsItsPlotReadable) {
    createShown();
    ASSERT_NE(open(QSize(1400, 1000)), nullptr);
    const QSize room = available().size() - (window.frame()->frameGeometry().size() - window.frame()->size());
    EXPECT_LE(tool->width(), room.width());
    EXPECT_LE(tool->height(), room.height());
    // Made smaller to find room, the plot keeps space for its labels and legend.
    EXPECT_GE(tool->plotWidget(plotPart)->width(), 400);
    EXPECT_GE(tool->plotWidget(plotPart)->height(), 260);
}

}  // namespace
}  // namespace zarvik::test
