// The side panel on Qt's offscreen platform: docked right of the table inside the main
// window, which grows for it and is exactly as before once it hides; it stays on a small
// screen, takes clicks but never the keyboard, shows what the game draws on it, and has its
// pages behind a row of tabs while it has several.
#include <QButtonGroup>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include <QStyle>

#include "tests/qt_extras_fixture.h"

namespace zarvik::test {
namespace {

using platform::EventKind;
using platform::Rgb;

// Full red on a white view, so a single pixel tells drawn from undrawn by exact comparison.
constexpr Rgb red{255, 0, 0};

struct SidePanel : ExtrasFixture {
    // Asked for afresh on every call: once the panel is hidden there is no widget and this is
    // null, so a test must not keep the pointer across a hide.
    QWidget* panel() { return extras.sidePanel().widget(); }
    // Everything about the window that the panel must leave as it was.
    struct Shape {
        // Frame geometry is in screen coordinates and includes the window manager's border, so a
        // shift of the whole window shows here.
        QRect frame;
        QSize minimum, maximum;
        Qt::WindowFlags flags;
        // These two are relative to the parent widget. They catch a bar or a table that moved
        // inside a frame which itself stayed put.
        QRect bar, client;
        QImage table;
        // Members compare in the order declared, so the picture is compared pixel by pixel only
        // when all the geometry already agrees.
        friend bool operator==(const Shape&, const Shape&) = default;
    };
    // Takes the picture by grabbing the client area. Call present() first if something has just
    // been drawn, or the drawing may be missing from the picture.
    Shape shape() const {
        QWidget* frame = window.frame();
        return {frame->frameGeometry(), frame->minimumSize(), frame->maximumSize(), frame->windowFlags(),
                window.menuBar()->geometry(), window.clientArea()->geometry(),
                window.clientArea()->grab().toImage()};
    }
    QImage shownPanel() { return onScreen(panel()); }
    PanelClicks clicks;
};

TEST_F(SidePanel, TheWindowGrowsRightAndTheTableStaysWhereAndAsItIs) {
    createShown(50, 30);
    // Puts something on the table, so that comparing the pictures before and after proves more
    // than two blank areas being equal.
    fill(graphics.windowSurface(), {10, 10, 200, 100}, {0, 128, 0});
    window.present();
    // Taken in screen coordinates: a window that grew to the left, or a layout that pushed the
    // table aside, would change this point.
    const QPoint tableOnScreen = window.clientArea()->mapToGlobal(QPoint(0, 0));
    const Shape before = shape();

    const platform::View view = extras.showSidePanel(300, clicks);
    const int barHeight = window.menuBar()->height();
    EXPECT_EQ(view.width, 300);
    // The menu bar runs across the whole widened window, so the panel gets only the height below
    // it: 480 less the bar.
    EXPECT_EQ(view.height, 480 - barHeight);
    EXPECT_TRUE(view.surface);
    EXPECT_EQ(window.frame()->size(), QSize(940, 480));
    // The window has a fixed size, kept by equal limits. Both must follow the growth to 640 + 300
    // = 940, or the player could resize it.
    EXPECT_EQ(window.frame()->minimumSize(), window.frame()->maximumSize());
    EXPECT_EQ(window.frame()->windowFlags(), before.flags);
    EXPECT_EQ(window.menuBar()->geometry(), QRect(0, 0, 940, barHeight));
    // Mapped to the frame, since the panel's own geometry is relative to its parent, which need
    // not be the frame.
    EXPECT_EQ(QRect(panel()->mapTo(window.frame(), QPoint(0, 0)), panel()->size()),
              QRect(640, barHeight, 300, 480 - barHeight));
    EXPECT_EQ(window.clientArea()->geometry(), before.client);
    EXPECT_EQ(window.clientArea()->mapToGlobal(QPoint(0, 0)), tableOnScreen);
    EXPECT_EQ(window.clientArea()->grab().toImage(), before.table);
    // The Help popup stays at the right end of the wider bar.
    QWidget* help = window.menuBar()->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(help, nullptr);
    QApplication::processEvents();
    // QRect::right() is the last pixel inside, so a popup flush with the edge ends at 939.
    // Anything from 932 on passes, which leaves the style a small margin.
    EXPECT_GE(help->geometry().right(), 940 - 8);
}

TEST_F(SidePanel, OnceHiddenTheWindowIsExactlyAsItWas) {
    for (const QPoint at : {QPoint(50, 30), QPoint(300, 30)}) {  // staying put, and moved left for the panel
        createShown(at.x(), at.y());
        fill(graphics.windowSurface(), {10, 10, 200, 100}, {0, 128, 0});
        window.present();
        const Shape before = shape();
        extras.showSidePanel(370, clicks);
        extras.hideSidePanel();
        // Lets posted layout and resize events run before the shape is taken, so a late change to
        // the window would be seen too.
        QApplication::processEvents();
        EXPECT_EQ(panel(), nullptr);
        EXPECT_TRUE(shape() == before) << "window at " << at.x();
        EXPECT_EQ(window.frame()->pos(), at);
        // The loop creates the main window anew for each position, so this one has to go first.
        window.destroyMainWindow();
    }
}

TEST_F(SidePanel, OnASmallScreenTheWindowMovesLeftJustEnoughAndBack) {
    // The positions expected below hold for this screen size alone, so the test stops here on
    // another one.
    ASSERT_EQ(available().size(), smallScreen);
    struct Case {
        int x;
        int width;
        int shownAtX;  // frames are 2 pixels wide on either side
    } cases[] = {
        {50, 300, 50},    // 50 + 944 fits
        {300, 370, 10},   // 1024 - 1014
        {380, 380, 0},    // the widest panel fits only at the left edge
        {0, 380, 0},
    };
    // The framed window is 640 + width + 4 wide, and it moves only by what would stick out. From
    // 300 with a panel of 370 that is 1014 pixels, which end at 1314, so it moves 290 left to 10.
    for (const Case& c : cases) {
        createShown(c.x, 30);
        extras.showSidePanel(c.width, clicks);
        EXPECT_EQ(window.frame()->pos(), QPoint(c.shownAtX, 30)) << c.x << " + " << c.width;
        EXPECT_TRUE(available().contains(window.frame()->frameGeometry())) << c.x << " + " << c.width;
        extras.hideSidePanel();
        // Hiding undoes the move as well as the growth, also where the window had been pushed to
        // the left edge.
        EXPECT_EQ(window.frame()->pos(), QPoint(c.x, 30)) << c.x << " + " << c.width;
        window.destroyMainWindow();
    }
}

TEST_F(SidePanel, TheRoomIsWhatTheScreenLeavesBesideTheFramedTableAndBoundsTheWidth) {
    createShown(100, 30);
    // 1024 less the table's 640 and the frame's 4: the advice needs about 370 here.
    EXPECT_EQ(extras.sidePanelRoom(), 380);
    // A width beyond the room is cut to it: 1000 becomes 380. The caller has to lay out its
    // drawing by the returned view, not by what it asked for.
    const platform::View view = extras.showSidePanel(1000, clicks);
    EXPECT_EQ(view.width, 380);
    // 640 + 380 + 4 fills the 1024 pixels exactly, which is possible only from the left edge. The
    // height is 480 plus the same 4 of frame.
    EXPECT_EQ(window.frame()->frameGeometry(), QRect(0, 30, 1024, 484));
    // The room is counted beside the table alone. Counted beside the widened window it would now
    // be 0, and showing the panel again would shrink it.
    EXPECT_EQ(extras.sidePanelRoom(), 380);  // the same while it shows
    // The width is bounded below as well: a negative one becomes 0 and never reaches a surface.
    EXPECT_EQ(extras.showSidePanel(-5, clicks).width, 0);
}

TEST_F(SidePanel, AMovedWindowStaysWhereThePlayerPutItWhenThePanelHides) {
    createShown(300, 30);
    extras.showSidePanel(370, clicks);
    ASSERT_EQ(window.frame()->pos(), QPoint(10, 30));
    // Stands for the player dragging the window while the panel has it pushed from 300 to 10.
    // Hiding may put back only a position the panel itself chose, otherwise the window would jump
    // to 300, 30.
    window.frame()->move(0, 200);
    extras.hideSidePanel();
    EXPECT_EQ(window.frame()->pos(), QPoint(0, 200));
}

TEST_F(SidePanel, ClicksAreReportedInPanelPixelsAndTheKeyboardStaysWithTheTable) {
    createShown();
    window.frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.frame()));
    extras.showSidePanel(300, clicks);
    // Drops what creating and activating the window logged, so that the counts below cover the
    // clicks and the key alone.
    log.events.clear();
    QTest::mouseClick(panel(), Qt::LeftButton, {}, QPoint(12, 34));
    QTest::mouseClick(panel(), Qt::RightButton, {}, QPoint(50, 50));
    // One entry for two clicks: the right button is not reported, and the point is relative to the
    // panel's own corner.
    EXPECT_EQ(clicks.clicks, std::vector<QPoint>{QPoint(12, 34)});
    // The click must not travel on to the table as well, where the game would take it for a play.
    EXPECT_EQ(log.count(EventKind::LeftButtonDown), 0u);
    EXPECT_EQ(QApplication::activeWindow(), window.frame());
    EXPECT_EQ(QApplication::focusWidget(), nullptr);

    // Sent to the native window, not to a widget, so Qt picks the receiver as it does for a real
    // key press.
    QTest::keyClick(window.frame()->windowHandle(), Qt::Key_D);
    // Has to be an ASSERT: the search below is dereferenced at once and needs an event to find.
    ASSERT_EQ(log.count(EventKind::KeyPress), 1u);
    EXPECT_EQ(std::find_if(log.events.begin(), log.events.end(),
                           [](const platform::Event& e) { return e.kind == EventKind::KeyPress; })
                  ->key,
              platform::characterKey('D'));
}

TEST_F(SidePanel, WhatTheGameDrawsInAnEventGoesOnScreenAloneWithoutAskingItToPaint) {
    createShown();
    const platform::View view = extras.showSidePanel(300, clicks);
    // Gets the paints caused by showing the panel out of the way before the spy starts to count.
    QApplication::processEvents();
    PaintSpy spy(panel());
    log.events.clear();
    // Right and bottom are exclusive: a click at 40, 60 fills up to 60, 70, which is the 20 by 10
    // region expected below.
    clicks.onClick = [&](int x, int y) { fill(view.surface, {x, y, x + 20, y + 10}, red); };
    QTest::mouseClick(panel(), Qt::LeftButton, {}, QPoint(40, 60));
    // One repaint for the whole event, covering just what was drawn and not the whole panel.
    ASSERT_EQ(spy.regions.size(), 1u);
    EXPECT_EQ(spy.regions[0].boundingRect(), QRect(40, 60, 20, 10));
    EXPECT_EQ(shownPanel().pixelColor(45, 65), QColor(255, 0, 0));
    // Column 39 is the last one left of the filled area, so a drawing shifted by one pixel fails
    // here.
    EXPECT_EQ(shownPanel().pixelColor(39, 65), QColor(Qt::white));
    // An expose shows the picture again; the game is not asked.
    panel()->repaint();
    EXPECT_EQ(log.count(EventKind::Paint), 0u);
    EXPECT_EQ(shownPanel().pixelColor(45, 65), QColor(255, 0, 0));

    spy.regions.clear();  // an event that draws nothing repaints nothing
    // The click is still delivered to the listener, but nothing is drawn during it.
    clicks.onClick = nullptr;
    QTest::mouseClick(panel(), Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_TRUE(spy.regions.empty());
}

TEST_F(SidePanel, WhatTheEndOfBackgroundWorkDrawsGoesOnScreen) {
    createShown();
    const platform::View view = extras.showSidePanel(300, clicks);
    QApplication::processEvents();
    PaintSpy spy(panel());
    bool done = false;
    // The work itself is empty. The second function, run when the work ends, does the drawing,
    // with no input event around it that could put it on screen.
    background.run([] {}, [&] {
        fill(view.surface, {0, 0, 300, 50}, red);
        done = true;
    });
    // Waiting runs the event loop, which the completion needs to be delivered. On a timeout the
    // test ends here instead of checking a drawing that was never made.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    ASSERT_EQ(spy.regions.size(), 1u);
    EXPECT_EQ(spy.regions[0].boundingRect(), QRect(0, 0, 300, 50));
    EXPECT_EQ(shownPanel().pixelColor(150, 25), QColor(255, 0, 0));
}

TEST_F(SidePanel, DrawingShowsBeforeTheThreadBlocksOnASound) {
    createShown();
    const platform::View view = extras.showSidePanel(300, clicks);
    QApplication::processEvents();
    // No event is being handled, so no end of an event will show this drawing. No events are
    // processed before the check either, which leaves presentAll() to do it.
    fill(view.surface, {0, 0, 300, 50}, red);  // outside any event
    window.presentAll();  // what a synchronous sound does first
    EXPECT_EQ(shownPanel().pixelColor(150, 25), QColor(255, 0, 0));
}

TEST_F(SidePanel, ItSurvivesTheWindowBeingHiddenAndShownWithItsDrawing) {
    createShown();
    const platform::View view = extras.showSidePanel(300, clicks);
    fill(view.surface, {0, 0, 300, 50}, red);
    window.present();
    // The position is kept as well as the size, since showing the window lays it out again.
    const QRect placed = panel()->geometry();
    window.showMainWindow(false);
    window.showMainWindow(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.frame()));
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->geometry(), placed);
    EXPECT_EQ(window.frame()->size(), QSize(940, 480));
    EXPECT_EQ(shownPanel().pixelColor(150, 25), QColor(255, 0, 0));
}

TEST_F(SidePanel, ANewWidthGivesAWhiteViewAndTheSameWidthKeepsTheDrawing) {
    createShown();
    const platform::View first = extras.showSidePanel(300, clicks);
    fill(first.surface, {0, 0, 300, 50}, red);
    window.present();
    // Equal views mean the same surface too: asking again for the width it has must not replace
    // what was drawn.
    EXPECT_EQ(extras.showSidePanel(300, clicks), first);
    EXPECT_EQ(shownPanel().pixelColor(150, 25), QColor(255, 0, 0));

    const platform::View narrower = extras.showSidePanel(200, clicks);
    EXPECT_EQ(narrower.width, 200);
    EXPECT_EQ(window.frame()->size(), QSize(840, 480));
    window.present();
    // Column 150 was red at the old width and lies inside the new 200 as well, so white here shows
    // that the surface is a fresh one.
    EXPECT_EQ(shownPanel().pixelColor(150, 25), QColor(Qt::white));
}

// A page's owner: what it was told, in order.
struct PageEvents final : platform::SidePanelEvents {
    void panelClicked(int x, int y) override { told.push_back("click " + std::to_string(x) + "," + std::to_string(y)); }
    void pageResized(const platform::View& view) override {
        told.push_back("resized " + std::to_string(view.width) + "x" + std::to_string(view.height));
    }
    void pageShown() override { told.push_back("shown"); }
    // The option is its index in the list given with the tab, not its text.
    void choiceMade(int option) override { told.push_back("chose " + std::to_string(option)); }
    void pageClosed() override { told.push_back("closed"); }
    std::vector<std::string> told;
};

TEST_F(SidePanel, PagesStandBehindARowOfTabsWhileThereAreSeveralAndTheTableKeepsTheKeyboard) {
    createShown();
    window.frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.frame()));
    PageEvents advice, chart;
    // This form also names the first page, so that it has a title once a second page brings up the
    // row of tabs.
    const platform::View alone = extras.showSidePanel(300, {platform::firstSidePanelTab, "Advice"}, advice);
    QTabBar* tabs = extras.sidePanel().tabBar();
    ASSERT_NE(tabs, nullptr);
    EXPECT_FALSE(tabs->isVisible()) << "a lone page has no tabs";

    const platform::View page = extras.addSidePanelTab({7, "Chart"}, chart);
    QApplication::processEvents();
    ASSERT_TRUE(tabs->isVisible());
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "Chart");
    EXPECT_EQ(tabs->currentIndex(), 0) << "the page in front stays in front";
    // The row of tabs takes its height from the pages, so the page in front becomes lower as soon
    // as a second one is added.
    const int lower = alone.height - tabs->height();
    // An owner whose page changes size hears of it through pageResized, and here exactly once. Its
    // earlier view is then out of date.
    EXPECT_EQ(advice.told, std::vector<std::string>{"resized 300x" + std::to_string(lower)});
    EXPECT_EQ(extras.sidePanel().widget()->height(), lower);
    // The added page's widget lies in a scroll area: its parent is the viewport, and the
    // viewport's parent is the area.
    auto* area = qobject_cast<QScrollArea*>(extras.sidePanel().tabWidget(7)->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    // The width of a scroll bar is left free although nothing scrolls yet.
    EXPECT_EQ(page.width, 300 - bar);
    EXPECT_EQ(page.height, lower);
    // The new owner got its size as the return value, so it is not told of it again, nor that it
    // is shown while it stands behind.
    EXPECT_TRUE(chart.told.empty());

    // Its tab brings it to the front; its clicks are its own; the keys stay with the table.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(tabs->currentIndex(), 1);
    QTest::mouseClick(extras.sidePanel().tabWidget(7), Qt::LeftButton, {}, QPoint(12, 34));
    EXPECT_EQ(chart.told, (std::vector<std::string>{"shown", "click 12,34"}));
    EXPECT_EQ(QApplication::activeWindow(), window.frame());
    EXPECT_EQ(QApplication::focusWidget(), nullptr);

    // A taller drawing scrolls within the page.
    const platform::View taller = extras.setSidePanelTabHeight(7, 2000);
    EXPECT_EQ(taller.height, 2000);
    QApplication::processEvents();
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 2000 - area->viewport()->height());
    // A height of 10 is raised to the page's own, so the view always fills the visible area.
    EXPECT_EQ(extras.setSidePanelTabHeight(7, 10).height, lower) << "never lower than the page";

    // The last added page takes the row of tabs with it; the panel hides with every page.
    extras.removeSidePanelTab(7);
    QApplication::processEvents();
    EXPECT_FALSE(tabs->isVisible());
    EXPECT_EQ(advice.told.back(), "resized 300x" + std::to_string(alone.height));
    extras.addSidePanelTab({7, "Chart"}, chart);
    extras.hideSidePanel();
    // The owner of an added page did not ask for the panel to be hidden, so it must be told that
    // its view is gone.
    EXPECT_EQ(chart.told.back(), "closed");
    EXPECT_NE(advice.told.back(), "closed") << "the first page's owner hid it";
}

TEST_F(SidePanel, APagesOptionsStandAboveItsDrawingAndAreChosenByClickOrMnemonicWhileTheTableKeepsTheKeyboard) {
    createShown();
    window.frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.frame()));
    PageEvents advice, chart, plain;
    extras.showSidePanel(300, {platform::firstSidePanelTab, "Advice"}, advice);
    // A page without options beside the same row of tabs: its height is the measure for what the
    // options take.
    const platform::View bare = extras.addSidePanelTab({6, "Plain"}, plain);
    // Each mnemonic has to differ within the page. The last option uses A, because B already
    // belongs to the first.
    const platform::View page = extras.addSidePanelTab({7, "Chart", {"&Beginner", "&Recreational", "B&asic"}}, chart);
    EXPECT_EQ(extras.sidePanel().choiceButtons(6), nullptr);
    QButtonGroup* options = extras.sidePanel().choiceButtons(7);
    ASSERT_NE(options, nullptr);
    ASSERT_EQ(options->buttons().size(), 3);
    EXPECT_EQ(options->button(2)->text(), "B&asic");
    EXPECT_EQ(options->checkedButton(), nullptr);
    extras.setSidePanelTabChoice(7, 2);
    extras.setSidePanelTabChoice(7, 9);  // no such option: the mark stays
    EXPECT_TRUE(options->button(2)->isChecked());
    EXPECT_TRUE(chart.told.empty()) << "marking an option is not the player's choice";

    QTabBar* tabs = extras.sidePanel().tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    QApplication::processEvents();
    // The row takes its own height from the page; the drawing starts below it.
    const int rowHeight = options->button(0)->parentWidget()->height();
    EXPECT_GT(rowHeight, 0);
    EXPECT_EQ(page.height, bare.height - rowHeight);
    // Both points are mapped to the same window: the top of the drawing must equal the lower edge
    // of the row.
    EXPECT_EQ(extras.sidePanel().tabWidget(7)->mapTo(panel()->window(), QPoint(0, 0)).y(),
              options->button(0)->parentWidget()->mapTo(panel()->window(), QPoint(0, rowHeight)).y());

    QTest::mouseClick(options->button(1), Qt::LeftButton);
    EXPECT_EQ(chart.told, (std::vector<std::string>{"shown", "chose 1"}));
    // The key goes to the main window, where the keyboard stays, and must still find the option of
    // the page in front.
    QTest::keyClick(window.frame()->windowHandle(), Qt::Key_B, Qt::AltModifier);
    // A mnemonic presses the button visibly and the report follows later, so the result is polled
    // for.
    QTRY_COMPARE_WITH_TIMEOUT(chart.told.back(), std::string("chose 0"), 10000);
    EXPECT_TRUE(options->button(0)->isChecked());
    EXPECT_EQ(QApplication::activeWindow(), window.frame());
    EXPECT_EQ(QApplication::focusWidget(), nullptr) << "the table keeps the keyboard";

    // Behind another page, its mnemonics choose nothing.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    const std::size_t before = chart.told.size();
    QTest::keyClick(window.frame()->windowHandle(), Qt::Key_R, Qt::AltModifier);
    // Gives a late report time to arrive. Checked at once, the count would be unchanged even if
    // the option had been chosen.
    QTest::qWait(300);
    EXPECT_EQ(chart.told.size(), before) << chart.told.back();
}

}  // namespace
}  // namespace zarvik::test
