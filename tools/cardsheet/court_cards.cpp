// Jack, Queen and King: a framed, double-ended half figure in the traditional court colours.
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include "tools/cardsheet/canvas.h"
#include "tools/cardsheet/card_face.h"
#include "tools/cardsheet/suit_symbols.h"

namespace zarvik::cardsheet {

namespace {

enum class Court { Jack, Queen, King };

// The frame, relative to the cell; the figure is drawn about its centre, upper half only,
// then turned to make the lower half.
constexpr QRectF frame{12.0, 10.0, 36.0, 60.0};

struct Robe {
    Rgb main;
    Rgb trim;
};

// Red suits wear red with blue trim, black suits the other way round.
Robe robeFor(Suit suit) {
    return isRed(suit) ? Robe{colour::red, colour::blue} : Robe{colour::blue, colour::red};
}

void fillPolygon(QPainter& painter, Rgb fill, std::initializer_list<QPointF> points) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(qcolor(fill));
    painter.drawPolygon(QPolygonF(QList<QPointF>(points)));
}

void fillRect(QPainter& painter, Rgb fill, QRectF r) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(qcolor(fill));
    painter.drawRect(r);
}

void fillEllipse(QPainter& painter, Rgb fill, QPointF centre, double rx, double ry) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(qcolor(fill));
    painter.drawEllipse(centre, rx, ry);
}

void drawShoulders(QPainter& painter, const Robe& robe) {
    // Robe, then the gold collar and the trim down the front.
    fillPolygon(painter, robe.main, {{-18, 0}, {18, 0}, {15, -9}, {6, -11}, {-6, -11}, {-15, -9}});
    fillPolygon(painter, colour::gold, {{-7, -11}, {7, -11}, {5, -7}, {-5, -7}});
    fillRect(painter, robe.trim, QRectF(-3, -7, 6, 7));
    fillRect(painter, colour::yellow, QRectF(-1, -7, 2, 7));
    for (double x : {-13.0, 9.0}) fillRect(painter, colour::yellow, QRectF(x, -6, 4, 2));
    fillRect(painter, colour::black, QRectF(-18, -1, 36, 1));
}

void drawFace(QPainter& painter, double top) {
    fillEllipse(painter, colour::skin, QPointF(0, top + 7), 5, 6);
    fillRect(painter, colour::black, QRectF(-3, top + 5, 1.5, 1.5));
    fillRect(painter, colour::black, QRectF(1.5, top + 5, 1.5, 1.5));
    fillRect(painter, colour::red, QRectF(-1.5, top + 10, 3, 1));
}

void drawKing(QPainter& painter, const Robe& robe) {
    // Sword behind the shoulder.
    fillRect(painter, colour::silver, QRectF(12, -28, 2, 20));
    fillRect(painter, colour::gold, QRectF(10, -10, 6, 2));
    drawShoulders(painter, robe);
    fillEllipse(painter, colour::yellow, QPointF(0, -17), 7, 6);  // hair
    drawFace(painter, -24);
    // Beard and moustache.
    fillPolygon(painter, colour::yellow, {{-5.5, -17}, {5.5, -17}, {4, -12}, {0, -10}, {-4, -12}});
    fillRect(painter, colour::skin, QRectF(-2, -16, 4, 1.5));
    fillRect(painter, colour::red, QRectF(-1.5, -15, 3, 1));
    // Crown with three points and jewels.
    fillPolygon(painter, colour::gold,
                {{-7, -22}, {7, -22}, {7, -29}, {4, -25}, {0, -30}, {-4, -25}, {-7, -29}});
    fillRect(painter, robe.main, QRectF(-1, -25, 2, 2));
    fillRect(painter, robe.trim, QRectF(-5, -24, 2, 2));
    fillRect(painter, robe.trim, QRectF(3, -24, 2, 2));
}

void drawQueen(QPainter& painter, const Robe& robe) {
    drawShoulders(painter, robe);
    // Long hair falls to the shoulders.
    fillPolygon(painter, colour::yellow, {{-7, -22}, {7, -22}, {8, -9}, {4, -9}, {4, -16}, {-4, -16}, {-4, -9}, {-8, -9}});
    drawFace(painter, -23);
    // A low crown with one jewel.
    fillPolygon(painter, colour::gold, {{-6, -22}, {6, -22}, {5, -27}, {2, -25}, {0, -28}, {-2, -25}, {-5, -27}});
    fillEllipse(painter, robe.main, QPointF(0, -24), 1.2, 1.2);
    // A flower held up beside her.
    fillRect(painter, colour::green, QRectF(12, -20, 1.5, 12));
    fillEllipse(painter, colour::red, QPointF(12.75, -22), 3, 3);
    fillEllipse(painter, colour::yellow, QPointF(12.75, -22), 1.2, 1.2);
}

void drawJack(QPainter& painter, const Robe& robe) {
    // Halberd behind the shoulder.
    fillRect(painter, colour::brown, QRectF(-14, -26, 1.5, 18));
    fillPolygon(painter, colour::silver, {{-13.25, -29}, {-10, -25}, {-13.25, -23}, {-16.5, -25}});
    drawShoulders(painter, robe);
    // Short curled hair.
    fillEllipse(painter, colour::yellow, QPointF(-5, -14), 2.5, 3);
    fillEllipse(painter, colour::yellow, QPointF(5, -14), 2.5, 3);
    drawFace(painter, -22);
    // Flat cap with a feather.
    fillPolygon(painter, robe.main, {{-8, -20}, {8, -20}, {6, -25}, {-6, -25}});
    fillRect(painter, colour::gold, QRectF(-8, -21, 16, 1.5));
    fillPolygon(painter, colour::yellow, {{4, -24}, {13, -30}, {8, -23}});
}

Court courtOf(int rank) { return rank == 10 ? Court::Jack : rank == 11 ? Court::Queen : Court::King; }

void drawHalfFigure(QPainter& painter, int rank, Suit suit) {
    const Robe robe = robeFor(suit);
    switch (courtOf(rank)) {
        case Court::Jack: drawJack(painter, robe); break;
        case Court::Queen: drawQueen(painter, robe); break;
        case Court::King: drawKing(painter, robe); break;
    }
    // The suit stands in the frame's corner, as on printed court cards.
    drawSuit(painter, suit, QPointF(-14, -25), 6);
}

}  // namespace

void drawCourtPicture(QPainter& painter, QPointF topLeft, int rank, Suit suit) {
    const QRectF box = frame.translated(topLeft);
    painter.save();
    painter.setClipRect(box);
    painter.translate(box.center());
    drawHalfFigure(painter, rank, suit);
    painter.rotate(180);
    drawHalfFigure(painter, rank, suit);
    painter.restore();

    painter.setPen(Qt::NoPen);
    painter.setBrush(qcolor(colour::black));
    for (const QRectF& edge : {QRectF(box.left() - 1, box.top() - 1, box.width() + 2, 1),
                               QRectF(box.left() - 1, box.bottom(), box.width() + 2, 1),
                               QRectF(box.left() - 1, box.top(), 1, box.height()),
                               QRectF(box.right(), box.top(), 1, box.height())})
        painter.drawRect(edge);
}

}  // namespace zarvik::cardsheet
