// Icon pictures, drawn in icon pixels with the icon colours only.
#include "tools/cardsheet/icons.h"

#include <QRectF>

#include "tools/cardsheet/canvas.h"
#include "tools/cardsheet/card_back.h"
#include "tools/cardsheet/sheet_layout.h"
#include "tools/cardsheet/suit_symbols.h"

namespace zarvik::cardsheet {

namespace {

void drawFannedCard(QPainter& painter, double angle, Suit suit, bool withLetter) {
    painter.save();
    painter.translate(16, 29);
    painter.rotate(angle);
    const QRectF card(-8, -24, 16, 22);
    painter.setPen(QPen(qcolor(colour::black), 1));
    painter.setBrush(qcolor(colour::white));
    painter.drawRect(card);
    drawSuit(painter, suit, QPointF(0, -12), 10);
    if (withLetter) {
        QFont font("DejaVu Sans");
        font.setBold(true);
        font.setPixelSize(7);
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.setPen(qcolor(colour::black));
        painter.drawText(QRectF(-7, -24, 6, 7), Qt::AlignCenter, "A");
    }
    painter.restore();
}

}  // namespace

void drawProgramIcon(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(qcolor(colour::darkGreen));
    painter.drawRect(QRectF(0, 0, iconSize, iconSize));
    painter.setBrush(qcolor(colour::green));
    painter.drawRect(QRectF(1, 1, iconSize - 2, iconSize - 2));
    drawFannedCard(painter, -28, Suit::Heart, false);
    drawFannedCard(painter, 28, Suit::Diamond, false);
    drawFannedCard(painter, 0, Suit::Spade, true);
    // A gold coin in front of the fan.
    painter.setPen(QPen(qcolor(colour::black), 1));
    painter.setBrush(qcolor(colour::gold));
    painter.drawEllipse(QPointF(25, 25), 5.5, 5.5);
    painter.setPen(QPen(qcolor(colour::yellow), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(25, 25), 3, 3);
}

void drawBackIcon(QPainter& painter, int design) {
    // A card standing upright, its back showing at the sheet's pixel size.
    const QRectF card(4, 0, 24, 32);
    painter.setPen(Qt::NoPen);
    painter.setBrush(qcolor(colour::black));
    painter.drawRect(card);
    painter.setBrush(qcolor(colour::white));
    painter.drawRect(card.adjusted(1, 1, -1, -1));
    drawBackPattern(painter, card.adjusted(2, 2, -2, -2), design);
}

}  // namespace zarvik::cardsheet
