// Suit shapes built from circles and polygons in a unit box, y pointing down.
#include "tools/cardsheet/suit_symbols.h"

#include <QPainterPath>
#include <QPolygonF>

#include "tools/cardsheet/canvas.h"

namespace zarvik::cardsheet {

namespace {

// Builds each suit as a union of simple outlines centred on the origin and about one unit tall,
// then fills it at the wanted place, size and colour. The outlines are made once and kept, and
// both public functions end in the same drawing routine, differing in how the colour is chosen.
QPainterPath circle(double x, double y, double r) {
    QPainterPath p;
    p.addEllipse(QPointF(x, y), r, r);
    return p;
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(points)));
    p.closeSubpath();
    return p;
}

QPainterPath heart() {
    return circle(-0.24, -0.22, 0.26).united(circle(0.24, -0.22, 0.26))
        .united(polygon({{-0.49, -0.14}, {0.49, -0.14}, {0.0, 0.5}}))
        .united(polygon({{-0.2, -0.3}, {0.2, -0.3}, {0.0, 0.0}}));
}

QPainterPath spade() {
    return circle(-0.24, 0.08, 0.24).united(circle(0.24, 0.08, 0.24))
        .united(polygon({{-0.47, 0.02}, {0.47, 0.02}, {0.0, -0.5}}))
        .united(polygon({{0.0, 0.1}, {-0.2, 0.5}, {0.2, 0.5}}));
}

QPainterPath club() {
    // The small middle circle closes the gap that the three leaves leave around the centre.
    return circle(0.0, -0.24, 0.23).united(circle(-0.25, 0.07, 0.23)).united(circle(0.25, 0.07, 0.23))
        .united(circle(0.0, 0.02, 0.14))
        .united(polygon({{0.0, 0.0}, {-0.2, 0.5}, {0.2, 0.5}}));
}

QPainterPath diamond() { return polygon({{0.0, -0.5}, {0.4, 0.0}, {0.0, 0.5}, {-0.4, 0.0}}); }

const QPainterPath& shapeOf(Suit suit) {
    // The order must match the Suit enumerators, whose values are the indexes: Spade 0, Heart 1,
    // Club 2, Diamond 3.
    static const QPainterPath shapes[] = {spade(), heart(), club(), diamond()};
    return shapes[int(suit)];
}


void drawShape(QPainter& painter, Suit suit, QPointF centre, double height, bool upsideDown, Rgb fill) {
    painter.save();
    painter.translate(centre);
    // One unit becomes height pixels. Scaling and turning come after the move, so both work about
    // the symbol's centre and leave its position alone.
    painter.scale(height, height);
    if (upsideDown) painter.rotate(180);
    painter.setPen(Qt::NoPen);
    painter.setBrush(qcolor(fill));
    painter.drawPath(shapeOf(suit));
    painter.restore();
}

}  // namespace

void drawSuit(QPainter& painter, Suit suit, QPointF centre, double height, bool upsideDown) {
    drawShape(painter, suit, centre, height, upsideDown, isRed(suit) ? colour::red : colour::black);
}

void drawSuitIn(QPainter& painter, Suit suit, QPointF centre, double height, Rgb fill) {
    drawShape(painter, suit, centre, height, false, fill);
}

}  // namespace zarvik::cardsheet
