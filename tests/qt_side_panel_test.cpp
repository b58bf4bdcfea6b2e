// The side panel on Qt's offscreen platform: docked right of the table inside the main
// window, which grows for it and is exactly as before once it hides; it stays on a small
// screen, takes clicks but never the keyboard, and shows what the game draws on it.
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>

#include "tests/qt_extras_fixture.h"

namespace zarvik::test {
namespace {

using platform::EventKind;
using platform::Rgb;

constexpr Rgb red{255, 0, 0};

struct SidePanel : ExtrasFixture {
    QWidget* panel() { return extras.sidePanel().widget(); }
    // Everything about the window that the panel must leave as it was.
    struct Shape {
        QRect frame;
        QSize minimum, maximum;
        Qt::WindowFlags flags;
        QRect bar, client;
        QImage table;
        friend bool operator==(const Shape&, const Shape&) = default;
    };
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
    fill(graphics.windowSurface(), {10, 10, 200, 100}, {0, 128, 0});
    window.present();
    const QPoint tableOnScreen = window.clientArea()->mapToGlobal(QPoint(0, 0));
    const Shape before = shape();

    const platform::View view = extras.showSidePanel(300, clicks);
    const int barHeight = window.menuBar()->height();
    EXPECT_EQ(view.width, 300);
    EXPECT_EQ(view.height, 480 - barHeight);
    EXPECT_TRUE(view.surface);
    EXPECT_EQ(window.frame()->size(), QSize(940, 480));
    EXPECT_EQ(window.frame()->minimumSize(), window.frame()->maximumSize());
    EXPECT_EQ(window.frame()->windowFlags(), before.flags);
    EXPECT_EQ(window.menuBar()->geometry(), QRect(0, 0, 940, barHeight));
    EXPECT_EQ(panel()->geometry(), QRect(640, barHeight, 300, 480 - barHeight));
    EXPECT_EQ(window.clientArea()->geometry(), before.client);
    EXPECT_EQ(window.clientArea()->mapToGlobal(QPoint(0, 0)), tableOnScreen);
    EXPECT_EQ(window.clientArea()->grab().toImage(), before.table);
    // The Help popup stays at the right end of the wider bar.
    QWidget* help = window.menuBar()->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(help, nullptr);
    QApplication::processEvents();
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
        QApplication::processEvents();
        EXPECT_EQ(panel(), nullptr);
        EXPECT_TRUE(shape() == before) << "window at " << at.x();
        EXPECT_EQ(window.frame()->pos(), at);
        window.destroyMainWindow();
    }
}

TEST_F(SidePanel, OnASmallScreenTheWindowMovesLeftJustEnoughAndBack) {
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
    for (const Case& c : cases) {
        createShown(c.x, 30);
        extras.showSidePanel(c.width, clicks);
        EXPECT_EQ(window.frame()->pos(), QPoint(c.shownAtX, 30)) << c.x << " + " << c.width;
        EXPECT_TRUE(available().contains(window.frame()->frameGeometry())) << c.x << " + " << c.width;
        extras.hideSidePanel();
        EXPECT_EQ(window.frame()->pos(), QPoint(c.x, 30)) << c.x << " + " << c.width;
        window.destroyMainWindow();
    }
}

TEST_F(SidePanel, TheRoomIsWhatTheScreenLeavesBesideTheFramedTableAndBoundsTheWidth) {
    createShown(100, 30);
    // 1024 less the table's 640 and the frame's 4: the advice needs about 370 here.
    EXPECT_EQ(extras.sidePanelRoom(), 380);
    const platform::View view = extras.showSidePanel(1000, clicks);
    EXPECT_EQ(view.width, 380);
    EXPECT_EQ(window.frame()->frameGeometry(), QRect(0, 30, 1024, 484));
    EXPECT_EQ(extras.sidePanelRoom(), 380);  // the same while it shows
    EXPECT_EQ(extras.showSidePanel(-5, clicks).width, 0);
}

TEST_F(SidePanel, AMovedWindowStaysWhereThePlayerPutItWhenThePanelHides) {
    createShown(300, 30);
    extras.showSidePanel(370, clicks);
    ASSERT_EQ(window.frame()->pos(), QPoint(10, 30));
    window.frame()->move(0, 200);
    extras.hideSidePanel();
    EXPECT_EQ(window.frame()->pos(), QPoint(0, 200));
}

TEST_F(SidePanel, ClicksAreReportedInPanelPixelsAndTheKeyboardStaysWithTheTable) {
    createShown();
    window.frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.frame()));
    extras.showSidePanel(300, clicks);
    log.events.clear();
    QTest::mouseClick(panel(), Qt::LeftButton, {}, QPoint(12, 34));
    QTest::mouseClick(panel(), Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_EQ(clicks.clicks, std::vector<QPoint>{QPoint(12, 34)});
    EXPECT_EQ(log.count(EventKind::LeftButtonDown), 0u);
    EXPECT_EQ(QApplication::activeWindow(), window.frame());
    EXPECT_EQ(QApplication::focusWidget(), nullptr);

    QTest::keyClick(window.frame()->windowHandle(), Qt::Key_D);
    ASSERT_EQ(log.count(EventKind::KeyPress), 1u);
    EXPECT_EQ(std::find_if(log.events.begin(), log.events.end(),
                           [](const platform::Event& e) { return e.kind == EventKind::KeyPress; })
                  ->key,
              platform::characterKey('D'));
}

TEST_F(SidePanel, WhatTheGameDrawsInAnEventGoesOnScreenAloneWithoutAskingItToPaint) {
    createShown();
    const platform::View view = extras.showSidePanel(300, clicks);
    QApplication::processEvents();
    PaintSpy spy(panel());
    log.events.clear();
    clicks.onClick = [&](int x, int y) { fill(view.surface, {x, y, x + 20, y + 10}, red); };
    QTest::mouseClick(panel(), Qt::LeftButton, {}, QPoint(40, 60));
    ASSERT_EQ(spy.regions.size(), 1u);
    EXPECT_EQ(spy.regions[0].boundingRect(), QRect(40, 60, 20, 10));
    EXPECT_EQ(shownPanel().pixelColor(45, 65), QColor(255, 0, 0));
    EXPECT_EQ(shownPanel().pixelColor(39, 65), QColor(Qt::white));
    // An expose shows the picture again; the game is not asked.
    panel()->repaint();
    EXPECT_EQ(log.count(EventKind::Paint), 0u);
    EXPECT_EQ(shownPanel().pixelColor(45, 65), QColor(255, 0, 0));

    spy.regions.clear();  // an event that draws nothing repaints nothing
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
    background.run([] {}, [&] {
        fill(view.surface, {0, 0, 300, 50}, red);
        done = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    ASSERT_EQ(spy.regions.size(), 1u);
    EXPECT_EQ(spy.regions[0].boundingRect(), QRect(0, 0, 300, 50));
    EXPECT_EQ(shownPanel().pixelColor(150, 25), QColor(255, 0, 0));
}

TEST_F(SidePanel, DrawingShowsBeforeTheThreadBlocksOnASound) {
    createShown();
    const platform::View view = extras.showSidePanel(300, clicks);
    QApplication::processEvents();
    fill(view.surface, {0, 0, 300, 50}, red);  // outside any event
    window.presentAll();  // what a synchronous sound does first
    EXPECT_EQ(shownPanel().pixelColor(150, 25), QColor(255, 0, 0));
}

TEST_F(SidePanel, ItSurvivesTheWindowBeingHiddenAndShownWithItsDrawing) {
    createShown();
    const platform::View view = extras.showSidePanel(300, clicks);
    fill(view.surface, {0, 0, 300, 50}, red);
    window.present();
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
    EXPECT_EQ(extras.showSidePanel(300, clicks), first);
    EXPECT_EQ(shownPanel().pixelColor(150, 25), QColor(255, 0, 0));

    const platform::View narrower = extras.showSidePanel(200, clicks);
    EXPECT_EQ(narrower.width, 200);
    EXPECT_EQ(window.frame()->size(), QSize(840, 480));
    window.present();
    EXPECT_EQ(shownPanel().pixelColor(150, 25), QColor(Qt::white));
}

}  // namespace
}  // namespace zarvik::test
