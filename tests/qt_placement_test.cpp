// Where windows stand: the widened main window kept on the screen, tool windows beside it and
// the question clear of the cards, on a 1024 x 768 area.
#include <gtest/gtest.h>

#include "platform/qt/qt_placement.h"

namespace zarvik::platform {
namespace {

const QRect screen(0, 0, 1024, 768);
const QRect besideATaskbar(0, 0, 1366, 728);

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

TEST(Placement, BesideTheOwnerRightElseLeftTopsLevelAndKeptOnTheArea) {
    const QRect owner(20, 20, 644, 484);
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

TEST(Placement, TheQuestionStandsBelowTheCardsElseAboveElseBesideTheWindow) {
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
