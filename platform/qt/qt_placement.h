// Where windows stand on the screen: the main window widened by its side panel, tool windows
// where they cover the least of the table, and a question clear of the cards. Frame rectangles
// include the window manager's frame.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

class QWidget;

namespace zarvik::platform {

// The space left between a window and the one it stands beside.
constexpr int gapBetweenWindows = 8;

// The left edge that keeps a frame on the available area when it runs off the right edge:
// moved left just enough, but never past the area's left edge. Otherwise it stays.
int leftEdgeOnScreen(const QRect& frame, const QRect& available);

// Right of the owner's frame, else left of it, top edges level (moved up or down to stay on
// the area); none when neither side has room.
std::optional<QPoint> besideOwner(const QRect& owner, QSize frame, const QRect& available);

// What a tool window is placed by, in screen pixels; frames include the window manager's.
struct ToolWindowPlacing {
    QSize preferred;  // the frame it opens with where there is room; it scrolls inside when lower
    QSize smallest;   // the smallest it is made to find room without covering what it should not
    QSize least;      // the smallest it is made at all, to keep the card row in sight
    QRect owner;      // the main window's frame: the table and what is docked beside it
    QRect keepClear;  // the card row; empty when there is none
    std::vector<QRect> others;  // the tool windows already open
    QRect available;  // the screen's available area
};

// Where a tool window stands and how large it is, wholly on the available area. Where any
// place of at least its least size covers nothing of the owner, it stands in one: the owner's
// menu bar, cards, buttons and pay table are never covered for the sake of a taller window.
// Among those places, and else among all, in order of importance it covers the least of the
// card row, then is made the least below its smallest, then covers the least of the owner,
// then of the others, then is shrunk the least, and then stands nearest to the owner's right,
// tops level. So where nothing is clear of the owner it stands clear of the card row, shrunk
// below its smallest only where nothing else clears the row.
QRect placeToolWindow(const ToolWindowPlacing& placing);

// A window the player reads beside the table, such as help: beside the owner where there is
// room, else centred over it, kept wholly on the area (its top-left corner on it where it is
// larger than the area).
QPoint besideOwnerElseOver(const QRect& owner, QSize frame, const QRect& available);

// A box that covers nothing of `keepClear`: below it, else above it, else beside the owner;
// centred on it across where it is below or above. When nothing fits it stands below,
// kept on the area.
QPoint clearOf(const QRect& keepClear, const QRect& owner, QSize frame, const QRect& available);

// The frame `window` would have, from the frame of `like` (its own is not known before it is
// first shown; the window manager gives windows of one program the same kind).
QSize framedSize(const QWidget& window, const QWidget& like);
// Puts a window not yet shown so that its frame's top-left corner lands at `frameTopLeft`.
// Platforms differ in whether a move of an unshown window places its frame or what is inside
// it; the inside's geometry means the same everywhere, so that is what is set.
void placeFrame(QWidget& window, QPoint frameTopLeft, const QWidget& like);

}  // namespace zarvik::platform
