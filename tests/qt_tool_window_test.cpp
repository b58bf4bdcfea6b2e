// Tool windows on Qt's offscreen platform: owned by the main window with a title and a close
// box only, parts in rows, views the game draws, a Qt Charts plot, a styled table sorted by
// the game, radio buttons and push buttons, the keyboard only where it was asked for, and a
// place beside the table.
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QLegend>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QScrollArea>
#include <QScrollBar>
#include <QValueAxis>

#include "platform/qt/qt_placement.h"
#include "platform/qt/qt_plot.h"
#include "platform/qt/qt_table.h"
#include "platform/qt/qt_tool_window.h"
#include "platform/qt/qt_view.h"
#include "tests/qt_extras_fixture.h"

namespace zarvik::test {
namespace {

using platform::StyledLine;
using platform::TableRow;
using platform::TableSort;
using platform::ToolButton;
using platform::ToolPart;
using platform::ToolPartKind;
using platform::ToolWindowSpec;

// Ids tell the parts of one window apart and come back in its reports, as in "canvas 1 130,55" or
// "sort 6 2". Different windows may use the same ones.
constexpr int cardsPart = 1, scoreboardPart = 2, buttonsPart = 3, choicePart = 4, plotPart = 5, tablePart = 6;
// Push buttons are reported by these ids alone, without their part, so they have to be distinct
// within a window.
constexpr int dealButton = 31, closeButton = 32;

// The practice drill: cards and a scoreboard side by side, a choice, buttons; no plot or table.
ToolWindowSpec drillSpec() {
    // The scoreboard joins the row of the cards through newRow = false; the other parts start a
    // row each. The options of the choice all have id 0, because a choice reports the index of the
    // option instead.
    return {.title = "Practice",
            .parts = {{.kind = ToolPartKind::Canvas, .id = cardsPart, .width = 300, .height = 120},
                      {.kind = ToolPartKind::Canvas, .id = scoreboardPart, .width = 120, .height = 200, .scrolls = true,
                       .newRow = false},
                      {.kind = ToolPartKind::Choice, .id = choicePart, .buttons = {{0, "&Jacks or better"}, {0, "Deuces &wild"}}},
                      {.kind = ToolPartKind::Buttons, .id = buttonsPart, .buttons = {{dealButton, "&Deal"}, {closeButton, "Close"}}}},
            .takesKeyboard = true};
}

// The session review: a plot over a table, buttons.
ToolWindowSpec reviewSpec() {
    // The flag on the third column marks it as numbers, which are set at the right. Plot and table
    // are the parts that grow with this window.
    return {.title = "Session review",
            .parts = {{.kind = ToolPartKind::Plot, .id = plotPart, .width = 400, .height = 220},
                      {.kind = ToolPartKind::Table,
                       .id = tablePart,
                       .width = 400,
                       .height = 160,
                       .columns = {{"Hand"}, {"Held"}, {"Cost", true}}},
                      {.kind = ToolPartKind::Buttons, .id = buttonsPart, .buttons = {{closeButton, "&Close"}}}},
            .takesKeyboard = false};
}

// Rows come out in the order of the ids given, and each text follows from its id: 3 gives "Hand 3"
// and a cost of "9.00". A test can so read the order of the table from any column.
std::vector<TableRow> reviewRows(std::vector<int> ids) {
    std::vector<TableRow> rows;
    for (int id : ids)
        rows.push_back({id, {StyledLine("Hand " + std::to_string(id)),
                             StyledLine().add("K♠ ", {200, 0, 0}).add("<none>"),
                             StyledLine(std::to_string(id * 3) + ".00", true)}});
    return rows;
}

// What X11 delivers for a double click: the second press comes as a double click only.
void doubleClick(QWidget* widget, QPoint at) {
    // The full sequence is sent by hand, so that the second press arrives as a double click
    // without a plain press before it.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // This is the state of the buttons after the event, so on a release the left one is no
        // longer held.
        const auto buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        // Handled before it returns, which is why the event can live on the stack.
        QApplication::sendEvent(widget, &event);
    }
}

// Shared by the tests of tool windows: the last opened window is reached through the handle, and
// what it reports is collected as text, in order.
struct ToolWindows : ExtrasFixture {
    // Overwrites the handle on each call. A test with two windows has to save the first handle, or
    // it can no longer address that window.
    platform::ToolWindow* open(const ToolWindowSpec& spec) {
        handle = extras.openToolWindow(spec, reports);
        platform::ToolWindow* tool = extras.toolWindow(handle);
        // Not an ASSERT, which needs a function returning void. The caller therefore gets a null
        // pointer on failure and may have to check it.
        EXPECT_NE(tool, nullptr);
        if (tool != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(tool));
        }
        // Lets the layout settle, as callers measure the parts straight away.
        QApplication::processEvents();
        return tool;
    }
    // Parts lie at different depths of nested widgets, so their positions can be compared only
    // once they are mapped to the window.
    QRect inWindow(QWidget* part) const { return QRect(part->mapTo(part->window(), QPoint(0, 0)), part->size()); }
    platform::ToolWindowHandle handle;
    ToolReports reports;
};

// A score card: a canvas and buttons, nothing that grows.
ToolWindowSpec cardSpec() {
    // Without a part that scrolls or grows, this window gets no maximize box and a bounded size.
    return {.title = "Score card",
            .parts = {{.kind = ToolPartKind::Canvas, .id = cardsPart, .width = 300, .height = 200},
                      {.kind = ToolPartKind::Buttons, .id = buttonsPart, .buttons = {{closeButton, "Close"}}}}};
}

TEST_F(ToolWindows, TheProgramsIconATitleACloseBoxAndAMaximizeBoxWhereAPartGrows) {
    createShown();
    // The icon is set before any tool window opens, and an empty pixmap will do, since only its
    // identity is compared.
    window.frame()->setWindowIcon(QIcon(QPixmap(32, 32)));
    for (const ToolWindowSpec& spec : {drillSpec(), reviewSpec(), cardSpec()}) {
        platform::ToolWindow* tool = open(spec);
        ASSERT_NE(tool, nullptr);
        const bool grows = spec.title != "Score card";  // a scrolled canvas, a plot, a table
        const Qt::WindowFlags flags = tool->windowFlags();
        EXPECT_EQ(tool->windowTitle().toStdString(), spec.title);
        EXPECT_FALSE(tool->windowIcon().isNull()) << spec.title;
        // Copies of one icon share their cache key, so equal keys mean it is the program's icon
        // and not another that is merely present.
        EXPECT_EQ(tool->windowIcon().cacheKey(), window.frame()->windowIcon().cacheKey()) << spec.title;
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), grows) << spec.title;
        // What does not grow is never made larger than its parts and a scroll bar beside them.
        EXPECT_EQ(tool->maximumSize() == tool->preferredSize() + QSize(tool->scrollBarWidth(), 0), !grows) << spec.title;
        // A window may be made lower than its parts need, since they can scroll inside it.
        EXPECT_LT(tool->minimumSize().height(), tool->preferredSize().height()) << spec.title;
        extras.closeToolWindow(handle);
    }
}

TEST_F(ToolWindows, PartsStandInRowsAndButtonsAtTheRight) {
    createShown();
    platform::ToolWindow* tool = open(drillSpec());
    const QRect cards = inWindow(tool->canvasWidget(cardsPart));
    // A scrolled canvas may be larger than what shows of it, so the scroll area around it, two
    // parents up, is measured.
    const QRect scoreboard = inWindow(tool->canvasWidget(scoreboardPart)->parentWidget()->parentWidget());
    const QRect deal = inWindow(tool->button(dealButton));
    const QRect close = inWindow(tool->button(closeButton));
    const QRect choice = inWindow(tool->choiceGroup(choicePart)->button(0));
    EXPECT_EQ(cards.size(), QSize(300, 120));
    EXPECT_EQ(scoreboard.top(), cards.top());  // the same row
    EXPECT_GT(scoreboard.left(), cards.right());
    // Measured from the scoreboard, the higher part of the row at 200 against 120. Clearing only
    // the cards would let the choice overlap the scoreboard.
    EXPECT_GT(choice.top(), scoreboard.bottom());  // rows below
    EXPECT_GT(deal.top(), choice.bottom());
    EXPECT_EQ(deal.top(), close.top());
    EXPECT_LT(deal.right(), close.left());
    // Allows 16 pixels for the margin at the window's edge.
    EXPECT_GE(close.right(), tool->width() - 16);  // at the right
    EXPECT_GT(deal.left(), tool->width() / 2);
}

TEST_F(ToolWindows, CanvasesAreWhiteViewsWhoseDrawingShowsAfterEachEventAndWhoseClicksAreReported) {
    createShown();
    platform::ToolWindow* tool = open(drillSpec());
    // The view is what the game draws on. Its surface is captured below and used from inside a
    // report.
    const platform::View cards = extras.canvas(handle, cardsPart);
    EXPECT_EQ(cards.width, 300);
    EXPECT_EQ(cards.height, 120);
    QWidget* view = tool->canvasWidget(cardsPart);
    EXPECT_EQ(onScreen(view).pixelColor(150, 60), QColor(Qt::white));

    // Draws from within the report and presents nothing itself, so the drawing can only show
    // because the end of the event presents it.
    reports.onReport = [&](const std::string&) { fill(cards.surface, {100, 20, 160, 100}, {0, 0, 200}); };
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(130, 55));
    EXPECT_EQ(reports.reports, std::vector<std::string>{"canvas 1 130,55"});
    EXPECT_EQ(onScreen(view).pixelColor(130, 55), QColor(0, 0, 200));
    // The fill starts at column 100, so the one before it must still be white.
    EXPECT_EQ(onScreen(view).pixelColor(99, 55), QColor(Qt::white));
}

TEST_F(ToolWindows, ACanvasThatDoesNotScrollGrowsItsWindow) {
    create();  // nothing to keep clear of: the window opens at its parts' sizes
    platform::ToolWindow* tool = open(drillSpec());
    // Taken before the canvas changes, since the growth is checked as a difference and does not
    // depend on the style's margins.
    const QSize before = tool->size();
    // Its row is as high as the scoreboard beside it, 200, until the cards are higher.
    const platform::View larger = extras.setCanvasSize(handle, cardsPart, 360, 260);
    EXPECT_EQ(larger.width, 360);
    QApplication::processEvents();
    EXPECT_EQ(tool->canvasWidget(cardsPart)->size(), QSize(360, 260));
    // The width grows by 360 - 300 = 60. The height also grows by 60 and not by 260 - 120 = 140,
    // because the row was already 200 high.
    EXPECT_EQ(tool->size(), before + QSize(60, 60));
}

TEST_F(ToolWindows, AScrolledCanvasShowsItsHeightOfATallerDrawing) {
    create();  // nothing to keep clear of: the window opens at its parts' sizes
    platform::ToolWindow* tool = open(drillSpec());
    const QSize windowSize = tool->size();
    // The canvas lies in the viewport of its scroll area, hence the two steps up.
    auto* scroller = qobject_cast<QScrollArea*>(tool->canvasWidget(scoreboardPart)->parentWidget()->parentWidget());
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->viewport()->height(), 200);
    EXPECT_FALSE(scroller->verticalScrollBar()->isVisible());

    const platform::View taller = extras.setCanvasSize(handle, scoreboardPart, 120, 900);
    EXPECT_EQ(taller.height, 900);
    // Changing the size hands out the view to draw on from now on, and canvas() must agree with
    // it. An earlier view should not be kept.
    EXPECT_EQ(taller.surface, extras.canvas(handle, scoreboardPart).surface);
    QApplication::processEvents();
    EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());
    // The bar's range is what does not fit: 900 - 200.
    EXPECT_EQ(scroller->verticalScrollBar()->maximum(), 700);
    EXPECT_EQ(scroller->viewport()->height(), 200);
    EXPECT_EQ(tool->size(), windowSize);
}

TEST_F(ToolWindows, ThePlotIsAQtChartOfItsSeriesOnWhiteWithALegendAndNoAnimation) {
    createShown();
    platform::ToolWindow* tool = open(reviewSpec());
    const platform::Plot plot{.title = "Session",
                              .xTitle = "Hands",
                              .yTitle = "Credits",
                              .series = {{.name = "Credits", .colour = {0, 0, 200}, .points = {{0, 100}, {10, 140}, {20, 90}}},
                                         {.name = "Expected", .colour = {0, 150, 0}, .dashed = true,
                                          .points = {{0, 100}, {20, 99}}},
                                         {.name = "Mistakes", .colour = {220, 0, 0}, .markersOnly = true,
                                          .points = {{10, 140}}}}};
    extras.setPlot(handle, plotPart, plot);
    // Setting it twice would leave six series and doubled axes below if the old picture were not
    // removed.
    extras.setPlot(handle, plotPart, plot);  // a new picture replaces the old one
    // Drawn by the plot module, loaded with the first plot.
    ASSERT_TRUE(tool->plotWidget(plotPart)->drawn());
    // Searched for among the children, as the plot part only holds the chart view and does not
    // expose it.
    auto* view = tool->plotWidget(plotPart)->findChild<QChartView*>();
    ASSERT_NE(view, nullptr);
    QChart* chart = view->chart();
    EXPECT_EQ(chart->title(), "Session");
    EXPECT_EQ(chart->theme(), QChart::ChartThemeLight);
    EXPECT_EQ(chart->animationOptions(), QChart::NoAnimation);
    EXPECT_EQ(chart->backgroundBrush().color(), QColor(Qt::white));
    EXPECT_TRUE(chart->legend()->isVisible());
    // Series keep the order in which they were given, which the casts below rely on.
    ASSERT_EQ(chart->series().size(), 3);
    auto* credits = qobject_cast<QLineSeries*>(chart->series()[0]);
    auto* expected = qobject_cast<QLineSeries*>(chart->series()[1]);
    // A series of markers only becomes a scatter series, which has no line; the others become line
    // series. A wrong kind gives null, and the next line stops the test.
    auto* mistakes = qobject_cast<QScatterSeries*>(chart->series()[2]);
    ASSERT_TRUE(credits && expected && mistakes);
    EXPECT_EQ(credits->name(), "Credits");
    EXPECT_EQ(credits->points().size(), 3);
    EXPECT_EQ(credits->pen().color(), QColor(0, 0, 200));
    EXPECT_EQ(credits->pen().style(), Qt::SolidLine);
    EXPECT_EQ(expected->pen().style(), Qt::DashLine);
    EXPECT_EQ(mistakes->color(), QColor(220, 0, 0));
    // Returns an empty text unless there is exactly one axis in that direction, so a second axis
    // left over from the first plot fails as well.
    const auto axisTitle = [&](Qt::Orientation o) {
        const QList<QAbstractAxis*> axes = chart->axes(o);
        return axes.size() == 1 ? axes[0]->titleText() : QString();
    };
    EXPECT_EQ(axisTitle(Qt::Horizontal), "Hands");
    EXPECT_EQ(axisTitle(Qt::Vertical), "Credits");
    auto* yAxis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical)[0]);
    // The values run from 90 to 140. The axis may be rounded outwards but must not cut off either
    // end.
    EXPECT_LE(yAxis->min(), 90);
    EXPECT_GE(yAxis->max(), 140);

    // The blue line is drawn.
    const QImage shown = tool->plotWidget(plotPart)->grab().toImage();
    int blue = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            // Adds one for each pixel that is clearly blue. The bounds are loose because smoothed
            // edges blend the line with the white background.
            blue += c.blue() > 150 && c.red() < 80 && c.green() < 80;
        }
    EXPECT_GT(blue, 50);
}

TEST_F(ToolWindows, AnAxisThatCountsGamesTicksWholeNumbersAndStartsWithRoomForThem) {
    createShown();
    platform::ToolWindow* tool = open(reviewSpec());
    struct Case {
        const char* what;
        std::vector<platform::PlotPoint> points;
        // The expected end of the axis and the distance between its ticks.
        double to, every;
    } cases[] = {
        {"no game at all", {}, 10, 1},
        {"only the start", {{0, 0}}, 10, 1},
        {"three games", {{0, 0}, {1, -0.25}, {2, 0.5}, {3, 0.25}}, 10, 1},
        {"37 games", {{0, 0}, {37, 4}}, 40, 5},
        {"250 games", {{0, 0}, {250, -12}}, 250, 50},
    };
    // All cases use the same window, so each plot also has to replace the axes of the one before.
    for (const Case& c : cases) {
        extras.setPlot(handle, plotPart,
                       {.title = "Net", .xTitle = "Game", .yTitle = "Net ($)",
                        .series = {{.name = "Actual", .colour = {0, 0, 0}, .points = c.points}}, .xCounts = true});
        // Looked up again after each plot, so the loop does not depend on the chart view being
        // kept.
        auto* view = tool->plotWidget(plotPart)->findChild<QChartView*>();
        ASSERT_NE(view, nullptr);
        // value(0) gives null for an empty list where an index would fail, so a missing axis ends
        // in the ASSERT below.
        auto* x = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
        auto* y = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).value(0));
        ASSERT_TRUE(x && y) << c.what;
        EXPECT_EQ(x->min(), 0) << c.what;
        // Few games still get an axis up to 10, one tick per game. Longer runs end on a whole
        // tick: 37 games give 40 in steps of 5, and 250 stay at 250 in steps of 50.
        EXPECT_EQ(x->max(), c.to) << c.what;
        // Dynamic ticks stand at multiples of the interval. A fixed number of ticks would divide
        // the range evenly and could fall between two games.
        EXPECT_EQ(x->tickType(), QValueAxis::TicksDynamic) << c.what;
        EXPECT_EQ(x->tickInterval(), c.every) << c.what;
        EXPECT_EQ(x->labelFormat(), "%.0f") << c.what;
        // With no points, or only the one at 0, the values have no spread, yet the axis needs a
        // range that is not empty.
        EXPECT_LT(y->min(), y->max()) << c.what;
    }
}

TEST_F(ToolWindows, PlotAndTableGrowWithTheWindow) {
    create();  // nothing to keep clear of: the window opens at its parts' sizes
    platform::ToolWindow* tool = open(reviewSpec());
    QWidget* plot = tool->plotWidget(plotPart);
    QWidget* table = tool->tableWidget(tablePart);
    EXPECT_EQ(plot->size(), QSize(400, 220));
    EXPECT_EQ(table->width(), 400);
    const QSize plotBefore = plot->size(), tableBefore = table->size();
    tool->resize(tool->size() + QSize(200, 150));
    QApplication::processEvents();
    EXPECT_EQ(plot->width(), plotBefore.width() + 200);
    EXPECT_EQ(table->width(), tableBefore.width() + 200);
    // Only the sum is fixed: the two parts take all of the 150 between them, however they share
    // it, and the buttons below take none.
    EXPECT_EQ(plot->height() + table->height(), plotBefore.height() + tableBefore.height() + 150);
}

// Adds ways to reach the table of the last opened window, which must have been opened from
// reviewSpec().
struct Table : ToolWindows {
    platform::StyledTable* table() { return extras.toolWindow(handle)->tableWidget(tablePart); }
    // Reads the model from top to bottom, so the texts come in the order in which the rows stand.
    QStringList column(int c) {
        QStringList texts;
        for (int r = 0; r < table()->model()->rowCount(); ++r) texts << table()->model()->index(r, c).data().toString();
        return texts;
    }
    // Aims at the middle of the section, because a press near its edge would drag the column's
    // width. The header takes its mouse events on its viewport.
    void clickHeader(int c) {
        QHeaderView* header = table()->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    // In viewport coordinates, so the click has to go to the viewport and not to the table itself.
    QPoint cellCentre(int row, int c) { return table()->visualRect(table()->model()->index(row, c)).center(); }
};

TEST_F(Table, ShowsTheRowsInTheGivenOrderUnderTheColumnTitlesNumbersAtTheRight) {
    createShown();
    open(reviewSpec());
    // The rows cost 9, 3 and 6, which is not descending, although the sort says so. The table must
    // not sort them itself: it shows the order given and only draws the arrow.
    extras.setTableRows(handle, tablePart, reviewRows({3, 1, 2}), TableSort{2, true});
    ASSERT_EQ(table()->model()->columnCount(), 3);
    EXPECT_EQ(table()->model()->headerData(2, Qt::Horizontal).toString(), "Cost");
    EXPECT_EQ(column(0), (QStringList{"Hand 3", "Hand 1", "Hand 2"}));
    EXPECT_EQ(column(1)[0], QString::fromUtf8("K♠ <none>"));
    EXPECT_EQ(column(2)[0], "9.00");
    // The role holds a combination of flags, so one bit is tested and the vertical alignment does
    // not matter.
    EXPECT_TRUE(table()->model()->index(0, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    EXPECT_TRUE(table()->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignLeft);
    QHeaderView* header = table()->horizontalHeader();
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 2);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);

    // The red run shows red; the rest of the cell in its own colour.
    const QImage cells = table()->viewport()->grab().toImage();
    // visualRect() is relative to the viewport, which is what was grabbed, so the rectangle fits
    // the picture without a shift.
    const QRect held = table()->visualRect(table()->model()->index(0, 1));
    int red = 0;
    for (int y = held.top(); y <= held.bottom(); ++y)
        for (int x = held.left(); x <= held.right(); ++x) {
            const QColor c = cells.pixelColor(x, y);
            // Counts clearly red pixels. The text's smoothed edges are paler, so only a few have
            // to qualify.
            red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
        }
    EXPECT_GT(red, 5);
}

TEST_F(Table, AColumnGrowsForWiderRowsSoNoCellIsCutAndKeepsWhatThePlayerWidened) {
    createShown();
    open(reviewSpec());
    extras.setTableRows(handle, tablePart, reviewRows({1, 2}), TableSort{});
    // All sessions: the first column holds dates where it held game numbers.
    const QString date = QStringLiteral("2026-12-21 05:32");
    std::vector<TableRow> dated = reviewRows({1, 2});
    // Only the second row gets the wide text, so measuring just the first row would not be enough.
    dated[1].cells[0] = StyledLine(date.toStdString());
    extras.setTableRows(handle, tablePart, dated, TableSort{});
    // The 8 pixels stand for the space that a cell keeps around its text.
    EXPECT_GT(table()->columnWidth(0), QFontMetrics(table()->font()).horizontalAdvance(date) + 8)
        << "the date would be cut";
    // Stands for the player dragging the edge of the column. New rows may widen a column but must
    // not take this width back.
    table()->setColumnWidth(1, 300);
    extras.setTableRows(handle, tablePart, reviewRows({1, 2}), TableSort{});
    EXPECT_EQ(table()->columnWidth(1), 300);
}

TEST_F(Table, AHeaderClickAsksTheGameToSortAndTheArrowShowsOnlyTheGamesOrder) {
    createShown();
    open(reviewSpec());
    extras.setTableRows(handle, tablePart, reviewRows({1, 2, 3}), TableSort{2, true});
    QHeaderView* header = table()->horizontalHeader();
    // No answer is set, so nothing but the report happens. Qt's header turns its arrow on a click
    // by itself, and the checks below see that it has been put back.
    clickHeader(2);  // the game keeps its order
    EXPECT_EQ(reports.reports, std::vector<std::string>{"sort 6 2"});
    EXPECT_EQ(header->sortIndicatorSection(), 2);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);

    // The game answers from inside the report, so new rows and a new arrow arrive while the header
    // is still handling the click.
    reports.onReport = [&](const std::string&) {
        extras.setTableRows(handle, tablePart, reviewRows({3, 2, 1}), TableSort{0, false});
    };
    clickHeader(0);
    EXPECT_EQ(reports.reports.back(), "sort 6 0");
    // The arrow moves because the game's new order says so, not because this column was clicked.
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(column(0), (QStringList{"Hand 3", "Hand 2", "Hand 1"}));
}

TEST_F(Table, TheSelectionFollowsTheRowIdAcrossNewRows) {
    createShown();
    open(reviewSpec());
    extras.setTableRows(handle, tablePart, reviewRows({1, 2, 3}), TableSort{});
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
    // Row 1 holds id 2. Ids and row numbers differ on purpose, so mixing them up would show.
    ASSERT_EQ(table()->selectedRowId(), 2);
    extras.setTableRows(handle, tablePart, reviewRows({3, 1, 2}), TableSort{});
    EXPECT_EQ(table()->selectedRowId(), 2);
    EXPECT_EQ(table()->selectionModel()->selectedRows().size(), 1);
    // Id 2 now stands last, at row 2. A selection kept by position would be on id 1.
    EXPECT_EQ(table()->selectionModel()->selectedRows()[0].row(), 2);
    extras.setTableRows(handle, tablePart, reviewRows({4, 5}), TableSort{});
    // Neither new row has id 2, so nothing is selected; the selection does not pass to a
    // neighbour.
    EXPECT_EQ(table()->selectedRowId(), std::nullopt);
}

TEST_F(Table, EnterOnTheSelectedRowAndADoubleClickActivateItsId) {
    createShown();
    open(reviewSpec());
    extras.setTableRows(handle, tablePart, reviewRows({7, 8, 9}), TableSort{});
    extras.toolWindow(handle)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(extras.toolWindow(handle)));
    // Down and Enter work only while the table has the focus.
    table()->setFocus();
    // A single click selects id 7 without activating it. Down then moves to id 8, which Enter
    // activates, so 7 never appears in the reports.
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cellCentre(0, 1));
    QTest::keyClick(table(), Qt::Key_Down);
    QTest::keyClick(table(), Qt::Key_Return);
    doubleClick(table()->viewport(), cellCentre(2, 0));
    // Enter is the table's: it never reaches the game as a key.
    EXPECT_EQ(reports.reports, (std::vector<std::string>{"row 6 8", "row 6 9"}));
}

TEST_F(ToolWindows, ChoiceAndButtonsReportWhatWasPressedAndTheirMnemonicsWorkWithAlt) {
    createShown();
    platform::ToolWindow* tool = open(drillSpec());
    // The group numbers the options by their position, which is also what the report gives:
    // "choice 4 1" is the second option of part 4.
    QButtonGroup* choice = tool->choiceGroup(choicePart);
    extras.setChoice(handle, choicePart, 0);
    EXPECT_TRUE(choice->button(0)->isChecked());
    EXPECT_TRUE(reports.reports.empty());  // the game's own setting is not reported back
    QTest::mouseClick(choice->button(1), Qt::LeftButton);
    QTest::mouseClick(tool->button(dealButton), Qt::LeftButton);
    QTest::keyClick(tool, Qt::Key_D, Qt::AltModifier);
    // A mnemonic presses the button as it shows, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reports.reports.size() == 3; }, 2000));
    // Greyed out, the button must ignore the mouse and its mnemonic alike.
    extras.setButtonEnabled(handle, dealButton, false);
    QTest::mouseClick(tool->button(dealButton), Qt::LeftButton);
    QTest::keyClick(tool, Qt::Key_D, Qt::AltModifier);
    // A mnemonic reports a moment later, so the test waits before it takes the silence as a
    // result.
    QTest::qWait(300);
    EXPECT_EQ(reports.reports, (std::vector<std::string>{"choice 4 1", "button 31", "button 31"}));
    EXPECT_TRUE(choice->button(1)->isChecked());
    // Greyed out with a reason, the button says it over itself; enabled again, it says nothing.
    extras.setButtonEnabled(handle, dealButton, false, "Nothing to deal yet.");
    EXPECT_EQ(tool->button(dealButton)->toolTip(), "Nothing to deal yet.");
    // A reason given together with true is dropped, so a caller can pass the same text either way.
    extras.setButtonEnabled(handle, dealButton, true, "Nothing to deal yet.");
    EXPECT_TRUE(tool->button(dealButton)->isEnabled());
    EXPECT_EQ(tool->button(dealButton)->toolTip(), "");
}

TEST_F(ToolWindows, AWindowThatTakesTheKeyboardOpensActiveAndGetsTheGamesKeys) {
    createShown();
    window.frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.frame()));
    platform::ToolWindow* tool = open(drillSpec());
    ASSERT_TRUE(QTest::qWaitForWindowActive(tool));
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> reported;
    } cases[] = {
        {Qt::Key_3, Qt::NoModifier, {"key 51"}},
        {Qt::Key_H, Qt::ShiftModifier, {"key 72"}},
        {Qt::Key_Return, Qt::NoModifier, {"key 13"}},
        {Qt::Key_Space, Qt::NoModifier, {"key 32"}},
        {Qt::Key_Backspace, Qt::NoModifier, {"key 8"}},
        {Qt::Key_C, Qt::ControlModifier, {}},
        {Qt::Key_F2, Qt::NoModifier, {}},
        {Qt::Key_Escape, Qt::NoModifier, {"close"}},
    };
    for (const Case& c : cases) {
        // Each case is checked against what it reported itself, so the list starts empty.
        reports.reports.clear();
        // Characters come as their codes: 3 is 51, and Shift with H is 72. Enter and Space are
        // keys for the game and press no button here. Ctrl combinations and function keys report
        // nothing, and Escape asks to close, like the close box.
        QTest::keyClick(tool->windowHandle(), c.key, c.modifiers);
        EXPECT_EQ(reports.reports, c.reported) << QKeySequence(c.key | c.modifiers).toString().toStdString();
    }
    log.events.clear();
    QTest::keyClick(tool->windowHandle(), Qt::Key_5);
    EXPECT_EQ(log.count(platform::EventKind::KeyPress), 0u);  // not the table's as well
}

TEST_F(ToolWindows, OtherWindowsNeverTakeTheKeyboardWhenTheyOpenChangeOrAreRaised) {
    createShown();
    platform::ToolWindow* tool = open(reviewSpec());
    // The window manager honours this; the offscreen platform activates every new window.
    EXPECT_TRUE(tool->testAttribute(Qt::WA_ShowWithoutActivating));
    // Gives the keyboard back to the table first, since opening took it here. From then on any
    // loss is due to the calls below.
    window.frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.frame()));
    extras.setTableRows(handle, tablePart, reviewRows({1, 2}), TableSort{});
    // An empty plot has no series and no titles and must be accepted all the same.
    extras.setPlot(handle, plotPart, platform::Plot{});
    extras.raiseToolWindow(handle);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), window.frame());
    QTest::keyClick(window.frame()->windowHandle(), Qt::Key_D);
    // One key press at the table and none in the tool window's reports: the key went to one place
    // only.
    EXPECT_EQ(log.count(platform::EventKind::KeyPress), 1u);
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(ToolWindows, TheyAreMinimizedAndRestoredWithTheMainWindowAndRaisingRestoresOne) {
    createShown();
    platform::ToolWindow* review = open(reviewSpec());
    // open() overwrites the handle for the second window, so the first one is kept here.
    const platform::ToolWindowHandle reviewHandle = handle;
    platform::ToolWindow* drill = open(drillSpec());
    drill->setWindowState(Qt::WindowMinimized);  // by the player, before the game is
    window.frame()->setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    // This one was open when the main window was minimized, so it is the one to come back with it.
    EXPECT_TRUE(review->isMinimized());
    window.frame()->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_FALSE(review->isMinimized());
    EXPECT_TRUE(drill->isMinimized());  // it stays as the player left it
    // The handle is now that of the drill. Raising it has to restore it first, as a minimized
    // window cannot come to the front.
    extras.raiseToolWindow(handle);
    EXPECT_FALSE(drill->isMinimized());
    EXPECT_FALSE(extras.toolWindow(reviewHandle)->isMinimized());
}

TEST_F(ToolWindows, TheCloseBoxAsksAndTheGameCloses) {
    createShown();
    platform::ToolWindow* tool = open(reviewSpec());
    // Turns null by itself when the window is deleted, so it can be asked after the plain pointer
    // has become invalid.
    QPointer<QWidget> shown = tool;
    // close() returns false because the window refuses the event and only reports it. Whether it
    // closes is up to the game.
    EXPECT_FALSE(tool->close());
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(reports.reports, std::vector<std::string>{"close"});
    // Closed from inside its own button's report.
    reports.onReport = [&](const std::string&) { extras.closeToolWindow(handle); };
    // The window is closed while its button is still handling the click. Deleting it at once would
    // destroy the button under its own handler, so it is only hidden here and deleted later.
    QTest::mouseClick(tool->button(closeButton), Qt::LeftButton);
    EXPECT_FALSE(shown->isVisible());
    // The handle stops working at once, not when the window is finally deleted.
    EXPECT_EQ(extras.toolWindow(handle), nullptr);
    EXPECT_EQ(extras.canvas(handle, cardsPart), platform::View{});
    // Deferred deletions wait for control to return to the event loop, which does not happen
    // inside a test, so they are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
}

TEST_F(ToolWindows, OpensInFreeSpaceShrunkAndScrollingIfNeedBeElseClearOfTheCardRow) {
    // In coordinates of the client area, as left, top, right and bottom: 632 wide and 160 high.
    const platform::Rect cardRow{4, 80, 636, 240};
    // Builds the same window with canvases of different heights. The height is what decides
    // whether it fits a gap or has to shrink.
    const auto chartOf = [&](int height) {
        return ToolWindowSpec{
            .title = "Strategy chart",
            .parts = {{.kind = ToolPartKind::Canvas, .id = cardsPart, .width = 200, .height = height},
                      {.kind = ToolPartKind::Buttons, .id = buttonsPart, .buttons = {{closeButton, "Close"}}}},
            .takesKeyboard = false,
            .keepClear = cardRow};
    };
    struct Case {
        const char* what;
        QPoint main;
        int height;   // the canvas's
        bool free;    // it finds room that covers nothing of the main window
        bool shrunk;  // and is made lower, to find it or to cover less of the table
    } cases[] = {
        {"room on the right", {20, 20}, 300, true, false},
        {"room on the left", {370, 20}, 300, true, false},
        {"room below only, lower than the window", {190, 20}, 300, true, true},
        {"room above and below, each lower than the window: below at its least", {190, 140}, 300, true, true},
        {"no room anywhere at its least", {190, 140}, 400, false, true},
    };
    for (const Case& c : cases) {
        // Kept in a variable, because one case opens a second window from the same description.
        const ToolWindowSpec chart = chartOf(c.height);
        createShown(c.main.x(), c.main.y());
        platform::ToolWindow* tool = open(chart);
        const QRect main = window.frame()->frameGeometry(), placed = tool->frameGeometry();
        // Moved to screen coordinates, where the placed window is measured too.
        const QRect cards = QRect(cardRow.left, cardRow.top, cardRow.width(), cardRow.height())
                                .translated(window.clientArea()->mapToGlobal(QPoint(0, 0)));
        EXPECT_TRUE(available().contains(placed)) << c.what;
        EXPECT_EQ(placed.intersects(main), !c.free) << c.what;
        // Holds in every case: even a window that has to cover part of the table stays off the row
        // of cards.
        EXPECT_FALSE(placed.intersects(cards)) << c.what;
        EXPECT_EQ(tool->height() < tool->preferredSize().height(), c.shrunk) << c.what;
        auto* scroller = tool->findChild<QScrollArea*>();
        ASSERT_NE(scroller, nullptr);
        // A range above 0 means that something is out of sight. It must go together with
        // shrinking, so that no part is cut off without a way to reach it.
        EXPECT_EQ(scroller->verticalScrollBar()->maximum() > 0, c.shrunk) << c.what << ": the parts scroll inside";
        // Only the height may give way. The width has to leave room for the vertical bar, or a
        // second bar would appear.
        EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0) << c.what;
        // The buttons stay in sight under what scrolls.
        QPushButton* close = tool->button(closeButton);
        EXPECT_FALSE(scroller->isAncestorOf(close)) << c.what;
        EXPECT_TRUE(tool->rect().contains(QRect(close->mapTo(tool, QPoint(0, 0)), close->size()))) << c.what;
        // Compared as text, since comparing the two pointers would not compare the words.
        if (std::string_view(c.what) == "room on the right") {
            // right() is the last pixel of the frame, so the next free one is right() + 1, and the
            // gap is counted from there.
            EXPECT_EQ(placed.left(), main.right() + 1 + platform::gapBetweenWindows);
            EXPECT_EQ(placed.top(), main.top());
            // A second one keeps off the first.
            const platform::ToolWindowHandle first = handle;
            // Opens while the first is still there. This overwrites the handle, so the second is
            // closed through it and the first is then put back for the end of the loop.
            platform::ToolWindow* second = open(chart);
            EXPECT_FALSE(second->frameGeometry().intersects(placed));
            EXPECT_FALSE(second->frameGeometry().intersects(main));
            extras.closeToolWindow(handle);
            handle = first;
        }
        if (std::string_view(c.what) == "room on the left") {
            // The mirror case: the pixel before the main window is left() - 1, less the same gap.
            EXPECT_EQ(placed.right(), main.left() - 1 - platform::gapBetweenWindows);
        }
        // Both windows go before the next case, since a window left open would take up room and
        // change where the next one is placed.
        extras.closeToolWindow(handle);
        window.destroyMainWindow();
    }
}

}  // namespace
}  // namespace zarvik::test
