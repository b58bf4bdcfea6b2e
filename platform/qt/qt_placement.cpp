// Where windows stand on the screen: the main window widened by its side panel, tool windows
// where they cover the least of the table, and a question clear of the cards.
#include "platform/qt/qt_placement.h"

#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace zarvik::platform {

namespace {

// The position nearest to `wanted` along one axis that keeps `length` inside [first, end).
int keptInside(int wanted, int length, int first, int end) { return std::max(first, std::min(wanted, end - length)); }

long long overlap(const QRect& a, const QRect& b) {
    const QRect both = a & b;
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

// What a place costs, compared in order.
struct PlaceCost {
    bool coversOwner = false;  // any of it: a place clear of the whole table beats every other
    long long cardRow = 0;
    long long cramped = 0;  // below its smallest
    long long owner = 0;
    long long others = 0;
    long long shrunk = 0;
    long long crowding = 0;  // within the gap of what it keeps off
    long long distance = 0;
    auto operator<=>(const PlaceCost&) const = default;
};

// The lengths worth trying along one axis: the preferred, smallest and least ones, and those
// that just fit each stretch of the area beside an obstacle, within [least, preferred].
std::vector<int> lengthsToTry(int preferred, int smallest, int least, int areaFirst, int areaEnd,
                              const std::vector<std::pair<int, int>>& obstacles) {
    std::vector<int> lengths{preferred, smallest, least};
    for (const auto& [first, end] : obstacles) {
        lengths.push_back(first - gapBetweenWindows - areaFirst);
        lengths.push_back(areaEnd - (end + gapBetweenWindows));
    }
    std::vector<int> kept;
    for (int length : lengths) {
        length = std::min({length, preferred, areaEnd - areaFirst});
        if (length >= std::min({least, preferred, areaEnd - areaFirst})) kept.push_back(length);
    }
    return kept;
}

// The starts worth trying for a length: the covered area changes linearly between them, so
// the least of it is at one of them. Each is kept on the area.
std::vector<int> startsToTry(int length, int areaFirst, int areaEnd, const std::vector<std::pair<int, int>>& obstacles) {
    std::vector<int> starts{areaFirst, areaEnd - length};
    for (const auto& [first, end] : obstacles) {
        for (const int start : {first - gapBetweenWindows - length, end + gapBetweenWindows, first - length, end,
                                first, end - length})
            starts.push_back(start);
    }
    for (int& start : starts) start = keptInside(start, length, areaFirst, areaEnd);
    return starts;
}

}  // namespace

QRect placeToolWindow(const ToolWindowPlacing& p) {
    const QRect& area = p.available;
    std::vector<QRect> obstacles{p.owner};
    if (!p.keepClear.isEmpty()) obstacles.push_back(p.keepClear);
    obstacles.insert(obstacles.end(), p.others.begin(), p.others.end());
    std::vector<std::pair<int, int>> across, down;
    for (const QRect& r : obstacles) {
        across.emplace_back(r.left(), r.left() + r.width());
        down.emplace_back(r.top(), r.top() + r.height());
    }
    const int areaRight = area.left() + area.width(), areaBottom = area.top() + area.height();
    const QPoint wanted(p.owner.left() + p.owner.width() + gapBetweenWindows, p.owner.top());
    const long long preferredArea = static_cast<long long>(p.preferred.width()) * p.preferred.height();

    std::optional<std::pair<PlaceCost, QRect>> best;
    const auto shortOf = [](int wanted, int length) { return static_cast<long long>(std::max(0, wanted - length)); };
    for (const int width :
         lengthsToTry(p.preferred.width(), p.smallest.width(), p.least.width(), area.left(), areaRight, across)) {
        for (const int height :
             lengthsToTry(p.preferred.height(), p.smallest.height(), p.least.height(), area.top(), areaBottom, down)) {
            // Cramped only below what the area leaves: a screen smaller than a window cramps every place alike.
            const long long cramped = shortOf(std::min(p.smallest.width(), area.width()), width) * height +
                                      shortOf(std::min(p.smallest.height(), area.height()), height) * width;
            for (const int x : startsToTry(width, area.left(), areaRight, across)) {
                for (const int y : startsToTry(height, area.top(), areaBottom, down)) {
                    const QRect frame(x, y, width, height);
                    const long long ownerCovered = overlap(frame, p.owner);
                    PlaceCost cost{ownerCovered > 0, overlap(frame, p.keepClear), cramped, ownerCovered, 0,
                                   preferredArea - static_cast<long long>(width) * height, 0,
                                   std::abs(x - wanted.x()) + std::abs(y - wanted.y())};
                    for (const QRect& other : p.others) cost.others += overlap(frame, other);
                    const QRect withGap = frame.adjusted(-gapBetweenWindows, -gapBetweenWindows, gapBetweenWindows,
                                                         gapBetweenWindows);
                    for (const QRect& obstacle : obstacles) cost.crowding += overlap(withGap, obstacle);
                    if (!best || cost < best->first) best = {cost, frame};
                }
            }
        }
    }
    return best ? best->second : QRect(area.topLeft(), p.preferred);
}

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

QPoint besideOwnerElseOver(const QRect& owner, QSize frame, const QRect& available) {
    if (const std::optional<QPoint> beside = besideOwner(owner, frame, available)) return *beside;
    const QPoint centred(owner.left() + (owner.width() - frame.width()) / 2,
                         owner.top() + (owner.height() - frame.height()) / 2);
    return QPoint(keptInside(centred.x(), frame.width(), available.left(), available.left() + available.width()),
                  keptInside(centred.y(), frame.height(), available.top(), available.top() + available.height()));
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
