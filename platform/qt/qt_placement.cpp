// Where windows stand on the screen: the main window widened by its side panel, tool windows
// beside it, and a question clear of the cards.
#include "platform/qt/qt_placement.h"

#include <QWidget>
#include <algorithm>

namespace zarvik::platform {

namespace {

// The position nearest to `wanted` along one axis that keeps `length` inside [first, end).
int keptInside(int wanted, int length, int first, int end) { return std::max(first, std::min(wanted, end - length)); }

}  // namespace

int leftEdgeOnScreen(const QRect& frame, const QRect& available) {
    const int end = available.left() + available.width();
    if (frame.left() + frame.width() <= end) return frame.left();
    return std::max(available.left(), end - frame.width());
}

std::optional<QPoint> besideOwner(const QRect& owner, QSize frame, const QRect& available) {
    const int top = keptInside(owner.top(), frame.height(), available.top(), available.top() + available.height());
    const int right = owner.left() + owner.width() + gapBetweenWindows;
    if (right + frame.width() <= available.left() + available.width()) return QPoint(right, top);
    const int left = owner.left() - gapBetweenWindows - frame.width();
    if (left >= available.left()) return QPoint(left, top);
    return std::nullopt;
}

QSize framedSize(const QWidget& window, const QWidget& like) {
    return window.size() + (like.frameGeometry().size() - like.size());
}

void placeFrame(QWidget& window, QPoint frameTopLeft, const QWidget& like) {
    const QPoint inside = like.geometry().topLeft() - like.frameGeometry().topLeft();
    window.setGeometry(QRect(frameTopLeft + inside, window.size()));
}

QPoint clearOf(const QRect& keepClear, const QRect& owner, QSize frame, const QRect& available) {
    const int areaBottom = available.top() + available.height();
    const int centred = keptInside(keepClear.left() + (keepClear.width() - frame.width()) / 2, frame.width(),
                                   available.left(), available.left() + available.width());
    const int below = keepClear.top() + keepClear.height() + gapBetweenWindows;
    if (below + frame.height() <= areaBottom) return QPoint(centred, below);
    const int above = keepClear.top() - gapBetweenWindows - frame.height();
    if (above >= available.top()) return QPoint(centred, above);
    if (const std::optional<QPoint> beside = besideOwner(owner, frame, available)) return *beside;
    return QPoint(centred, keptInside(below, frame.height(), available.top(), areaBottom));
}

}  // namespace zarvik::platform
