// Where windows stand: the widened main window kept on the screen, tool windows beside it and
// the question clear of the cards, on a 1024 x 768 area.
#include <gtest/gtest.h>

#include "platform/qt/qt_placement.h"

#include <ostream>

// Rectangles in failures as left, top, width and height.
void PrintTo(const QRect& r, std::ostream* out) {
    *out << "(" << r.left() << ", " << r.top() << ", " << r.width() << " x " << r.height() << ")";
}

namespace zarvik::platform {
namespace {

const QRect screen(0, 0, 1024, 768);
// 40 pixels shorter than the 768-pixel laptop area used below; a frame at 300 that is 1014 wide
// ends at 1314 here and needs no move, though on the 1024-pixel screen it does.
const QRect besideATaskbar(0, 0, 1366, 728);

// The overrun is taken off the left edge, then the result is held at the area's own left. At 300 a
// 1014-pixel frame ends at 1314, 290 past 1024, so it moves to 10. In the area starting at 100,
// ending at 1100, the same width would give 86, which is raised to 100.
TEST(Placement, AFrameRunningOffTheRightEdgeMovesLeftJustEnoughNeverPastTheLeftEdge) {
    struct Case {
        QRect frame, available;
        int left;
    } cases[] = {
        {QRect(50, 30, 944, 484), screen, 50},       // fits
        {QRect(300, 30, 1014, 484), screen, 10},     // just enough
        {QRect(80, 30, 1024, 484), screen, 0},       // exactly the width
        {QRect(80, 30, 1100, 484), screen, 0},       // wider than the screen: the left edge stays on it
        {QRect(500, 0, 1014, 484), QRect(100, 0, 1000, 728), 100},
        {QRect(300, 0, 1014, 484), besideATaskbar, 300},
    };
    for (const Case& c : cases) EXPECT_EQ(leftEdgeOnScreen(c.frame, c.available), c.left) << c.frame.x();
}

// The expected points include an 8-pixel gap: the owner ends at 20 + 644 = 664, so the frame
// starts at 672. A width of 352 would just reach 1024; 353 does not fit. On the left the frame
// starts at 380 - 8 - 300 = 72. A top of 500 with height 400 passes 768, so it becomes 368.
TEST(Placement, BesideTheOwnerRightElseLeftTopsLevelAndKeptOnTheArea) {
    const QRect owner(20, 20, 644, 484);
    // An empty `at` means that neither side has room; no fallback position is expected from this
    // function.
    struct Case {
        QRect owner;
        QSize frame;
        std::optional<QPoint> at;
    } cases[] = {
        {owner, QSize(300, 400), QPoint(672, 20)},
        {owner, QSize(353, 400), std::nullopt},                          // one pixel too wide on the right, none left
        {QRect(380, 20, 644, 484), QSize(300, 400), QPoint(72, 20)},     // left
        {QRect(200, 20, 644, 484), QSize(300, 400), std::nullopt},       // room on neither side
        {QRect(20, 500, 644, 268), QSize(300, 400), QPoint(672, 368)},   // moved up to stay on the area
    };
    for (const Case& c : cases) EXPECT_EQ(besideOwner(c.owner, c.frame, screen), c.at) << c.owner.x();
}

// Frames as openbox gives them: 1 pixel left and right, 20 above, 4 below the table's 640 x 480,
// with the card row 80 pixels under the menu bar's 22.
QRect tableFrame(int left, int top, int panel = 0) { return QRect(left, top, 642 + panel, 505); }
// The width stays 632 even when the frame has a panel, so the panel's extra columns at the right
// are not part of the row to keep in sight.
QRect cardRowOf(const QRect& table) { return QRect(table.left() + 5, table.top() + 20 + 22 + 80, 632, 160); }

// Free space is worked out with an 8-pixel gap. The left table ends at y 525, so a window under it
// starts at 533 and has 235 pixels of height; if its smallest height is 240, it starts at 528 and
// the gap gives way before the table is covered. On the laptop the card row ends at 402, so the
// review gets 768 - 410 = 358 pixels, under its smallest 385 but above its least 257.
TEST(Placement, AToolWindowTakesFreeSpaceElseStaysClearOfTheCardRowAndCoversTheLeastOfTheTable) {
    const QRect small(0, 0, 1024, 768), laptop(0, 0, 1366, 768), wide(0, 0, 1920, 1080);
    // The left table leaves 362 columns free on its right, the right one 380 on its left and only
    // 2 on its right.
    const QRect leftTable = tableFrame(20, 20), rightTable = tableFrame(380, 20);
    // 362 columns stay free on each side of the plain table; the 352-pixel panel leaves 10 on the
    // right, so even the drill must overlap.
    const QRect laptopTable = tableFrame(362, 120), laptopWithPanel = tableFrame(362, 120, 352);
    // Neither side has the review's 846 columns, but 300 rows are free above and 275 below; less
    // the gap, above wins with 292.
    const QRect wideTable = tableFrame(640, 300);
    // Three sizes of one width: the wished one, the smallest for ordinary shrinking (about 60% of
    // the height), and the least (about 40%), accepted only to keep off the table or the card row.
    const QSize drill(520, 478), drillSmallest(520, 287), drillLeast(520, 192);
    const QSize chart(752, 542), chartSmallest(752, 325), chartLeast(752, 217);
    const QSize review(846, 642), reviewSmallest(846, 385), reviewLeast(846, 257);
    // The placing lists the three sizes, the table, the card row, the tool windows already open
    // and the available area, in that order.
    struct Case {
        const char* what;
        ToolWindowPlacing placing;
        QRect frame;
    } cases[] = {
        {"free on the right: beside it, tops level",
         {QSize(300, 400), QSize(300, 240), QSize(300, 160), leftTable, cardRowOf(leftTable), {}, small}, QRect(670, 20, 300, 400)},
        {"no room on the right: on the left",
         {QSize(300, 400), QSize(300, 240), QSize(300, 160), rightTable, cardRowOf(rightTable), {}, small}, QRect(72, 20, 300, 400)},
        {"shrunk into free space rather than over the table",
         {QSize(450, 400), QSize(450, 230), QSize(450, 160), leftTable, cardRowOf(leftTable), {}, small}, QRect(574, 533, 450, 235)},
        {"shrunk no lower than its smallest to keep off the table",
         {QSize(450, 400), QSize(450, 240), QSize(450, 160), leftTable, cardRowOf(leftTable), {}, small}, QRect(574, 528, 450, 240)},
        {"no free space wide enough: under the card row, shrunk to cover the least of the table",
         {chart, chartSmallest, chartLeast, laptopTable, cardRowOf(laptopTable), {}, laptop}, QRect(614, 443, 752, 325)},
        {"the drill beside the advice on a laptop: under the card row on the left",
         {drill, drillSmallest, drillLeast, laptopWithPanel, cardRowOf(laptopWithPanel), {}, laptop}, QRect(0, 481, 520, 287)},
        {"the review beside the advice on a laptop: lower than its smallest, to keep the card row in sight",
         {review, reviewSmallest, reviewLeast, laptopWithPanel, cardRowOf(laptopWithPanel), {}, laptop},
         QRect(0, 410, 846, 358)},
        {"the review on a wide screen: lower than its smallest above the table, over none of it",
         {review, reviewSmallest, reviewLeast, wideTable, cardRowOf(wideTable), {}, wide}, QRect(1074, 0, 846, 292)},
        {"the review on a wide screen beside the advice: under the table, over none of it",
         {review, reviewSmallest, reviewLeast, tableFrame(640, 250, 352), cardRowOf(tableFrame(640, 250, 352)), {}, wide},
         QRect(1074, 763, 846, 317)},
        {"a second window keeps off the first where it can",
         {QSize(300, 300), QSize(300, 200), QSize(300, 120), leftTable, cardRowOf(leftTable), {QRect(670, 20, 300, 400)}, small},
         QRect(670, 428, 300, 300)},
        {"larger than the screen: as wide as it, and the card row in sight",
         {QSize(1100, 900), QSize(1100, 500), QSize(1100, 300), leftTable, cardRowOf(leftTable), {}, small}, QRect(0, 310, 1024, 458)},
        {"beside a taskbar's area, never on it",
         {QSize(300, 400), QSize(300, 240), QSize(300, 160), tableFrame(120, 40), QRect(), {}, QRect(0, 0, 1366, 728)},
         QRect(770, 40, 300, 400)},
    };
    for (const Case& c : cases) {
        const QRect placed = placeToolWindow(c.placing);
        EXPECT_EQ(placed, c.frame) << c.what;
        // Holds for every row, even the window asked for at 1100 x 900, which is cut to the area's
        // width.
        EXPECT_TRUE(c.placing.available.contains(placed)) << c.what;
    }
}

// Unlike besideOwner, this always yields a point. Centring over the table at (192, 144) adds half
// the spare size, (642 - 522) / 2 = 60 and (505 - 445) / 2 = 30, giving (252, 174). From a top of
// 400 the result 430 would end at 875, so it is pulled up to 768 - 445 = 323.
TEST(Placement, HelpStandsBesideTheTableElseOverItWhollyOnTheArea) {
    const QSize help(522, 445);
    struct Case {
        const char* what;
        QRect owner;
        QRect available;
        QPoint at;
    } cases[] = {
        {"room on the left of a wide screen's table", tableFrame(640, 300, 352), QRect(0, 0, 1920, 1080), QPoint(110, 300)},
        {"room on the right", tableFrame(20, 20), QRect(0, 0, 1366, 768), QPoint(670, 20)},
        {"no room beside: centred over the table", tableFrame(192, 144), screen, QPoint(252, 174)},
        {"centred over a table near the bottom: pulled up onto the area", tableFrame(192, 400), screen, QPoint(252, 323)},
        {"larger than the area: its top-left corner on it", tableFrame(0, 0), QRect(0, 0, 500, 400), QPoint(0, 0)},
    };
    for (const Case& c : cases) {
        const QPoint at = besideOwnerElseOver(c.owner, help, c.available);
        EXPECT_EQ(at, c.at) << c.what;
        // A 500 x 400 area cannot contain the help window, so that row checks only the corner.
        if (c.available.width() >= help.width() && c.available.height() >= help.height()) {
            EXPECT_TRUE(c.available.contains(QRect(at, help))) << c.what;
        }
    }
}

// Below means 8 pixels under the cards: 127 + 160 + 8 = 295, with x 26 + (632 - 300) / 2 = 192.
// Cards ending at 660 would push the box to 808, so it goes above, at 500 - 8 - 140 = 352. When no
// place is clear, covering the cards is accepted and only the area's bounds still hold.
TEST(Placement, TheQuestionStandsBelowTheCardsElseAboveElseBesideTheWindow) {
    // The window's position counts only once there is room neither below nor above the cards.
    const QRect owner(20, 20, 644, 484);
    const QSize box(300, 140);
    struct Case {
        QRect keepClear;
        QSize frame;
        QPoint at;
    } cases[] = {
        {QRect(26, 127, 632, 160), box, QPoint(192, 295)},                 // below, centred on the cards
        {QRect(26, 500, 632, 160), box, QPoint(192, 352)},                 // above
        {QRect(26, 60, 632, 640), box, QPoint(672, 20)},                   // beside, on the right
        {QRect(26, 60, 632, 640), QSize(500, 140), QPoint(92, 628)},       // nowhere: below, kept on the area
        {QRect(-200, 127, 300, 160), box, QPoint(0, 295)},                 // centred, but on the area
    };
    for (const Case& c : cases)
        EXPECT_EQ(clearOf(c.keepClear, owner, c.frame, screen), c.at) << c.keepClear.y() << " " << c.frame.width();
}

}  // namespace
}  // namespace zarvik::platform
