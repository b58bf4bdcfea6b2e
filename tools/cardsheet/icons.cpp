// Icon pictures, drawn in icon pixels with the icon colours only.
#include "tools/cardsheet/icons.h"

#include <QRectF>

#include "tools/cardsheet/canvas.h"
#include "tools/cardsheet/card_back.h"
#include "tools/cardsheet/sheet_layout.h"
#include "tools/cardsheet/suit_symbols.h"

namespace zarvik::cardsheet {

namespace {

void drawFannedCard(QPainter& painter, double angle, Suit suit, bool inFront) {
    painter.save();
    painter.translate(16, 30);
    painter.rotate(angle);
    const QRectF card(-7, -22, 14, 20);
    painter.setPen(QPen(qcolor(colour::black), 1));
    painter.setBrush(qcolor(colour::white));
    painter.drawRect(card);
    if (inFront) {
        drawSuit(painter, suit, QPointF(0, -11), 9);
        QFont font("DejaVu Sans");
        font.setBold(true);
        font.setPixelSize(7);
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.setPen(qcolor(colour::black));
        painter.drawText(QRectF(-6, -22, 6, 7), Qt::AlignCenter, "A");
    } else {
        // The cards behind show their suit near the outer corner, beside the front card.
        drawSuit(painter, suit, QPointF(angle < 0 ? -3.5 : 3.5, -17), 6);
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
    drawFannedCard(painter, -20, Suit::Heart, false);
    drawFannedCard(painter, 20, Suit::Diamond, false);
    drawFannedCard(painter, 0, Suit::Spade, true);
    // A gold coin in front of the fan.
    painter.setPen(QPen(qcolor(colour::black), 1));
    painter.setBrush(qcolor(colour::gold));
    painter.drawEllipse(QPointF(26, 26), 5, 5);
    painter.setPen(QPen(qcolor(colour::yellow), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(26, 26), 2.5, 2.5);
}

void drawBackIcon(QPainter& painter, int design) {
    // The back's frame and pattern at the sheet's pixel size, filling the whole icon so no
    // background shows around it.
    const QRectF card(0, 0, iconSize, iconSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(qcolor(colour::black));
    painter.drawRect(card);
    painter.setBrush(qcolor(colour::white));
    painter.drawRect(card.adjusted(1, 1, -1, -1));
    drawBackPattern(painter, card.adjusted(2, 2, -2, -2), design);
}

}  // namespace zarvik::cardsheet
