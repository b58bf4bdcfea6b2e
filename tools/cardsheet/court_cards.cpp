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

// The robe over both shoulders with trim down the front; the collar differs per court.
void drawShoulders(QPainter& painter, const Robe& robe) {
    fillPolygon(painter, robe.main, {{-18, 0}, {18, 0}, {16, -9}, {7, -12}, {-7, -12}, {-16, -9}});
    fillRect(painter, robe.trim, QRectF(-3, -8, 6, 8));
    fillRect(painter, colour::yellow, QRectF(-1, -8, 2, 8));
}

void drawHead(QPainter& painter, double top) {
    fillEllipse(painter, colour::skin, QPointF(0, top + 6), 5, 6);
    fillRect(painter, colour::black, QRectF(-3, top + 4.5, 1.5, 1.5));
    fillRect(painter, colour::black, QRectF(1.5, top + 4.5, 1.5, 1.5));
    fillRect(painter, colour::red, QRectF(-1.5, top + 9, 3, 1));
}

void drawKing(QPainter& painter, const Robe& robe) {
    // Sword raised behind the right shoulder.
    fillRect(painter, colour::silver, QRectF(12, -29, 2, 20));
    fillRect(painter, colour::gold, QRectF(9.5, -10, 7, 2));
    drawShoulders(painter, robe);
    // Ermine collar.
    fillPolygon(painter, colour::white, {{-9, -12}, {9, -12}, {8, -7}, {-8, -7}});
    for (double x : {-6.5, -2.5, 1.5, 5.5}) fillRect(painter, colour::black, QRectF(x, -10.5, 1, 2));
    fillEllipse(painter, colour::yellow, QPointF(0, -17), 7, 6);  // hair
    drawHead(painter, -24);
    // Full beard with a gap for the mouth.
    fillPolygon(painter, colour::yellow, {{-5.5, -18}, {5.5, -18}, {5, -13}, {0, -9}, {-5, -13}});
    fillRect(painter, colour::red, QRectF(-1.5, -16, 3, 1));
    // Tall crown: three points, a jewelled band.
    fillPolygon(painter, colour::gold, {{-7, -22}, {7, -22}, {7.5, -30}, {4, -26}, {0, -31}, {-4, -26}, {-7.5, -30}});
    fillRect(painter, robe.main, QRectF(-1, -25, 2, 2));
    fillRect(painter, robe.trim, QRectF(-5, -24.5, 2, 2));
    fillRect(painter, robe.trim, QRectF(3, -24.5, 2, 2));
}

void drawQueen(QPainter& painter, const Robe& robe) {
    drawShoulders(painter, robe);
    // Low neckline with a gold necklace.
    fillPolygon(painter, colour::skin, {{-6, -12}, {6, -12}, {0, -6}});
    fillPolygon(painter, colour::gold, {{-6, -12}, {6, -12}, {5, -11}, {0, -8.5}, {-5, -11}});
    // Long hair falls to the shoulders.
    fillPolygon(painter, colour::yellow,
                {{-7, -23}, {7, -23}, {8, -10}, {4, -10}, {4, -17}, {-4, -17}, {-4, -10}, {-8, -10}});
    drawHead(painter, -23);
    // A low crown with one jewel.
    fillPolygon(painter, colour::gold, {{-6, -22}, {6, -22}, {5.5, -27}, {2, -25}, {0, -28.5}, {-2, -25}, {-5.5, -27}});
    fillEllipse(painter, robe.trim, QPointF(0, -24), 1.2, 1.2);
    // A flower held up beside her.
    fillRect(painter, colour::green, QRectF(12, -20, 1.5, 12));
    fillEllipse(painter, colour::red, QPointF(12.75, -22), 3, 3);
    fillEllipse(painter, colour::yellow, QPointF(12.75, -22), 1.2, 1.2);
}

void drawJack(QPainter& painter, const Robe& robe) {
    // Halberd behind the right shoulder.
    fillRect(painter, colour::brown, QRectF(12.5, -25, 1.5, 17));
    fillPolygon(painter, colour::silver, {{13.25, -30}, {16.5, -26}, {13.25, -23}, {10, -26}});
    drawShoulders(painter, robe);
    // Slashed sleeves and a small white collar.
    for (double x : {-15.0, -12.0, 10.0, 13.0}) fillRect(painter, colour::yellow, QRectF(x, -8, 1.5, 7));
    fillPolygon(painter, colour::white, {{-6, -12}, {6, -12}, {3, -8}, {-3, -8}});
    // Short curled hair.
    fillEllipse(painter, colour::yellow, QPointF(-5, -13.5), 2.5, 3);
    fillEllipse(painter, colour::yellow, QPointF(5, -13.5), 2.5, 3);
    drawHead(painter, -22);
    // Flat cap with a feather.
    fillPolygon(painter, colour::yellow, {{-3, -24}, {-10, -30}, {-1, -25.5}});
    fillPolygon(painter, robe.trim, {{-8, -20}, {8, -20}, {6, -25}, {-6, -25}});
    fillRect(painter, colour::gold, QRectF(-8, -21, 16, 1.5));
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
