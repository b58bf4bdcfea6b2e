// Back designs: a table of colours and patterns, and the drawing of each pattern.
#include "tools/cardsheet/card_back.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "tools/cardsheet/canvas.h"
#include "tools/cardsheet/card_face.h"
#include "tools/cardsheet/sheet_layout.h"

namespace zarvik::cardsheet {

namespace {

// Draws a card back in layers: a frame rectangle, a field rectangle one unit smaller on each side,
// then a pattern clipped to that field. The design number picks a row of the table, whose pattern
// chooses the drawing function. Most patterns are drawn with the ink brush set beforehand, while
// the diamonds and rings switch between ink and field themselves. The pattern functions may
// overrun their area freely, because the caller's clip cuts them off at the frame.
enum class Pattern { Lattice, Dots, Stripes, Diamonds, Checks, Plaid, Chevrons, Rings };

struct BackDesign {
    Rgb field;
    Rgb ink;
    Rgb frame;
    Pattern pattern;
};

// Only icon colours, so the previews match the sheet exactly.
constexpr BackDesign backDesigns[backCount] = {
    {colour::red, colour::white, colour::darkRed, Pattern::Lattice},
    {colour::blue, colour::white, colour::navy, Pattern::Dots},
    {colour::green, colour::yellow, colour::darkGreen, Pattern::Stripes},
    {colour::navy, colour::gold, colour::gold, Pattern::Diamonds},
    {colour::purple, colour::silver, colour::yellow, Pattern::Checks},
    {colour::teal, colour::white, colour::navy, Pattern::Plaid},
    {colour::black, colour::red, colour::gold, Pattern::Chevrons},
    {colour::orange, colour::darkRed, colour::darkRed, Pattern::Rings},
};

// Leaves 52 x 72 of the 60 x 80 cell for the back, and 50 x 70 inside its frame.
constexpr double backMargin = 4.0;

// Without a pen the shapes get no outline, so they keep the exact sizes given here.
void fill(QPainter& painter, Rgb c) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(qcolor(c));
}

// Small diamonds on a staggered grid, the classic casino back.
void drawLattice(QPainter& painter, QRectF a) {
    // Odd rows shift by half the spacing, 3 units. Both loops run half a diamond past the far
    // edges, so that diamonds centred just outside still show their near part.
    const double across = 6, down = 4, halfWidth = 2, halfHeight = 2.5;
    int row = 0;
    for (double y = a.top() + 1; y < a.bottom() + halfHeight; y += down, ++row)
        for (double x = a.left() + 1 + (row % 2) * across / 2; x < a.right() + halfWidth; x += across)
            painter.drawPolygon(QPolygonF({QPointF(x, y - halfHeight), QPointF(x + halfWidth, y),
                                           QPointF(x, y + halfHeight), QPointF(x - halfWidth, y)}));
}

void drawDots(QPainter& painter, QRectF a) {
    const double across = 6, down = 3.5;
    int row = 0;
    for (double y = a.top() + 2.5; y < a.bottom(); y += down, ++row)
        for (double x = a.left() + 2.5 + (row % 2) * across / 2; x < a.right(); x += across)
            painter.drawEllipse(QPointF(x, y), 1.6, 1.6);
}

void drawStripes(QPainter& painter, QRectF a) {
    const double period = 6;
    // Each stripe leans right by the full height on its way up, so stripes that start far left of
    // the area still cross its top. With a 50 x 70 area, the one at d = -72 has its top edge from
    // -2 to 1 and shows as a sliver in the corner.
    const double span = a.width() + a.height();
    for (double d = -span; d < span; d += period)
        painter.drawPolygon(QPolygonF({QPointF(a.left() + d, a.bottom()), QPointF(a.left() + d + 3, a.bottom()),
                                       QPointF(a.left() + d + 3 + a.height(), a.top()),
                                       QPointF(a.left() + d + a.height(), a.top())}));
}

// Nested diamond rings, alternating ink and field from the outside in.
void drawDiamonds(QPainter& painter, QRectF a, Rgb field, Rgb ink) {
    const QPointF c = a.center();
    // The first diamond has the area's full width as its half width, and its half height follows
    // in proportion, so its sides just pass through the area's corners. Each smaller one is
    // painted over the last and leaves a ring of it, so the order must run from large to small.
    const double aspect = a.height() / a.width();
    int k = 0;
    for (double w = a.width(); w > 0; w -= 3, ++k) {
        fill(painter, k % 2 == 0 ? ink : field);
        const double h = w * aspect;
        painter.drawPolygon(QPolygonF({c + QPointF(0, -h), c + QPointF(w, 0), c + QPointF(0, h), c + QPointF(-w, 0)}));
    }
}

void drawChecks(QPainter& painter, QRectF a) {
    const double size = 4;
    // Squares whose column and row add up to an even number are inked, the rest stay field. A
    // 50-wide area ends in a column cut to 2 units.
    for (int j = 0; a.top() + j * size < a.bottom(); ++j)
        for (int i = 0; a.left() + i * size < a.right(); ++i)
            if ((i + j) % 2 == 0) painter.drawRect(QRectF(a.left() + i * size, a.top() + j * size, size, size));
}

void drawPlaid(QPainter& painter, QRectF a) {
    const double period = 8;
    for (double x = a.left() + 3; x < a.right(); x += period) painter.drawRect(QRectF(x, a.top(), 2, a.height()));
    for (double y = a.top() + 3; y < a.bottom(); y += period) painter.drawRect(QRectF(a.left(), y, a.width(), 2));
}

void drawChevrons(QPainter& painter, QRectF a) {
    const double period = 6, tooth = 4;
    // Each chevron is 8 wide and starts where the last one ends, so a row joins into one zigzag.
    // It is 2 thick in a period of 6, which leaves 4 units of field between rows.
    for (double y = a.top() - period; y < a.bottom(); y += period)
        for (double x = a.left() - tooth; x < a.right(); x += 2 * tooth)
            painter.drawPolygon(QPolygonF({QPointF(x, y + tooth), QPointF(x + tooth, y), QPointF(x + 2 * tooth, y + tooth),
                                           QPointF(x + 2 * tooth, y + tooth + 2), QPointF(x + tooth, y + 2),
                                           QPointF(x, y + tooth + 2)}));
}

void drawRings(QPainter& painter, QRectF a, Rgb field, Rgb ink) {
    const QPointF c = a.center();
    // Half the diagonal reaches the corners, and the extra 3 carries the first circle beyond them.
    // As with the diamonds, later circles cover the middle of earlier ones.
    const double outer = std::hypot(a.width(), a.height()) / 2 + 3;
    int k = 0;
    for (double r = outer; r > 0; r -= 2.5, ++k) {
        fill(painter, k % 2 == 0 ? ink : field);
        painter.drawEllipse(c, r, r);
    }
}

}  // namespace

// The design indexes the table directly, so it must lie from 0 to backCount - 1.
void drawBackPattern(QPainter& painter, QRectF area, int design) {
    const BackDesign& d = backDesigns[design];
    fill(painter, d.frame);
    painter.drawRect(area);
    const QRectF inner = area.adjusted(1, 1, -1, -1);
    fill(painter, d.field);
    painter.drawRect(inner);

    // Saving here lets the restore at the end lift the clip again, so later drawing with the same
    // painter is not confined to this back.
    painter.save();
    painter.setClipRect(inner);
    fill(painter, d.ink);
    switch (d.pattern) {
        case Pattern::Lattice: drawLattice(painter, inner); break;
        case Pattern::Dots: drawDots(painter, inner); break;
        case Pattern::Stripes: drawStripes(painter, inner); break;
        case Pattern::Diamonds: drawDiamonds(painter, inner, d.field, d.ink); break;
        case Pattern::Checks: drawChecks(painter, inner); break;
        case Pattern::Plaid: drawPlaid(painter, inner); break;
        case Pattern::Chevrons: drawChevrons(painter, inner); break;
        case Pattern::Rings: drawRings(painter, inner, d.field, d.ink); break;
    }
    painter.restore();
}

void drawCardBack(QPainter& painter, QPointF topLeft, int design) {
    // The blank paints the whole cell, so it has to come before the pattern.
    drawCardBlank(painter, topLeft);
    drawBackPattern(painter,
                    QRectF(topLeft + QPointF(backMargin, backMargin),
                           QSizeF(cellWidth - 2 * backMargin, cellHeight - 2 * backMargin)),
                    design);
}

}  // namespace zarvik::cardsheet
