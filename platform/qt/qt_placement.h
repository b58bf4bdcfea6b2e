// Where windows stand on the screen: the main window widened by its side panel, tool windows
// beside it, and a question clear of the cards. Frame rectangles include the window manager's
// frame.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace zarvik::platform {

// The space left between a window and the one it stands beside.
constexpr int gapBetweenWindows = 8;

// The left edge that keeps a frame on the available area when it runs off the right edge:
// moved left just enough, but never past the area's left edge. Otherwise it stays.
int leftEdgeOnScreen(const QRect& frame, const QRect& available);

// Right of the owner's frame, else left of it, top edges level (moved up or down to stay on
// the area); none when neither side has room.
std::optional<QPoint> besideOwner(const QRect& owner, QSize frame, const QRect& available);

// A box that covers nothing of `keepClear`: below it, else above it, else beside the owner;
// centred on it across where it is below or above. When nothing fits it stands below,
// kept on the area.
QPoint clearOf(const QRect& keepClear, const QRect& owner, QSize frame, const QRect& available);

}  // namespace zarvik::platform
