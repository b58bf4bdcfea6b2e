// Joker: a jester's head in a three-pointed cap above the word JOKER. Banner: the game's name.
#include "tools/cardsheet/joker_banner.h"

#include <QFont>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include "tools/cardsheet/canvas.h"
#include "tools/cardsheet/card_face.h"
#include "tools/cardsheet/sheet_layout.h"
#include "tools/cardsheet/suit_symbols.h"

namespace zarvik::cardsheet {

namespace {

// Paints the joker card and the name banner as stacks of flat shapes, each laid over the ones
// before it, so the order of calls decides what shows in front. The fill and outline helpers set
// pen and brush on the shared painter, and these stay in force for later shapes until the next
// change. Both public functions move the origin to the given corner between save and restore, so
// most of the artwork is placed in numbers counted from the picture's own corner.
void fill(QPainter& painter, Rgb c) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(qcolor(c));
}

// The pen is centred on the shape's edge, so the outline reaches 0.4 beyond the given size: a bell
// of radius 2.6 covers 3.0.
void outlined(QPainter& painter, Rgb c) {
    painter.setPen(QPen(qcolor(colour::black), 0.8));
    painter.setBrush(qcolor(c));
}

QFont boldFont(const char* family, double pixels, bool italic = false) {
    QFont font(family);
    font.setBold(true);
    font.setItalic(italic);
    // Qt takes whole pixel sizes, so a fraction is cut off here, not rounded.
    font.setPixelSize(int(pixels));
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void drawBell(QPainter& painter, QPointF at) {
    outlined(painter, colour::gold);
    painter.drawEllipse(at, 2.6, 2.6);
}

void drawJesterCap(QPainter& painter) {
    // Three lobes that flop outwards, each ending in a bell.
    QPainterPath left(QPointF(18, 31));
    left.quadTo(QPointF(12, 21), QPointF(8, 20));
    left.quadTo(QPointF(19, 16), QPointF(28, 26));
    left.closeSubpath();
    QPainterPath middle(QPointF(24, 29));
    middle.quadTo(QPointF(25, 15), QPointF(30, 8));
    middle.quadTo(QPointF(35, 15), QPointF(36, 29));
    middle.closeSubpath();
    QPainterPath right(QPointF(42, 31));
    right.quadTo(QPointF(48, 21), QPointF(52, 20));
    right.quadTo(QPointF(41, 16), QPointF(32, 26));
    right.closeSubpath();
    // The side lobes mirror each other about x = 30; the middle one is painted after them and so
    // stands in front.
    outlined(painter, colour::red);
    painter.drawPath(left);
    painter.drawPath(right);
    outlined(painter, colour::blue);
    painter.drawPath(middle);
    drawBell(painter, QPointF(8, 20));
    drawBell(painter, QPointF(30, 8));
    drawBell(painter, QPointF(52, 20));
    // Band across the forehead, gold with diamonds.
    outlined(painter, colour::gold);
    painter.drawRect(QRectF(18, 28, 24, 4));
    fill(painter, colour::red);
    for (double x : {22.0, 30.0, 38.0})
        painter.drawPolygon(QPolygonF({QPointF(x, 28.5), QPointF(x + 1.5, 30), QPointF(x, 31.5), QPointF(x - 1.5, 30)}));
}

void drawJesterFace(QPainter& painter) {
    outlined(painter, colour::skin);
    painter.drawEllipse(QPointF(30, 41), 10, 10);
    fill(painter, colour::black);
    painter.drawRect(QRectF(25.5, 37, 2, 2.5));
    painter.drawRect(QRectF(32.5, 37, 2, 2.5));
    fill(painter, colour::red);
    painter.drawEllipse(QPointF(30, 42), 2, 2);  // nose
    painter.drawEllipse(QPointF(24, 43.5), 1.6, 1.2);
    painter.drawEllipse(QPointF(36, 43.5), 1.6, 1.2);
    painter.setPen(QPen(qcolor(colour::red), 1.2));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: 200 to 340
    // degrees passes through 270, the bottom, so the mouth turns up at its ends.
    painter.drawArc(QRectF(25, 40, 10, 7), 200 * 16, 140 * 16);  // grin
}

void drawRuff(QPainter& painter) {
    // A scalloped collar, alternating red and blue.
    for (int i = 0; i < 7; ++i) {
        outlined(painter, i % 2 == 0 ? colour::red : colour::blue);
        // Centres are 5 apart but each scallop is 7 wide, so each overlaps the one before it;
        // seven of them run from red to red, centred on x = 30.
        painter.drawEllipse(QPointF(15 + i * 5, 54), 3.5, 4);
    }
}

}  // namespace

void drawJoker(QPainter& painter, QPointF topLeft) {
    drawCardBlank(painter, topLeft);
    painter.save();
    painter.translate(topLeft);
    drawJesterCap(painter);
    drawRuff(painter);
    // The face comes after the cap and ruff because its circle, y 31 to 51, has to cover the lower
    // edge of the band and the tops of the scallops, which start at 50.
    drawJesterFace(painter);
    painter.setFont(boldFont("DejaVu Sans", 11));
    painter.setPen(qcolor(colour::black));
    painter.drawText(QRectF(2, 62, 56, 14), Qt::AlignCenter, "JOKER");
    painter.restore();
}

void drawBanner(QPainter& painter, QPointF topLeft) {
    const QRectF all(topLeft, QSizeF(bannerWidth, bannerHeight));
    // The frame is made of filled rectangles, each leaving a rim of the one below: 2 pixels of
    // gold, 1 black, 2 dark red, 1 gold, then the field. They use sheet coordinates, so they are
    // drawn before the origin moves.
    fill(painter, colour::gold);
    painter.drawRect(all);
    fill(painter, colour::black);
    painter.drawRect(all.adjusted(2, 2, -2, -2));
    fill(painter, colour::darkRed);
    painter.drawRect(all.adjusted(3, 3, -3, -3));
    fill(painter, colour::gold);
    painter.drawRect(all.adjusted(5, 5, -5, -5));
    fill(painter, colour::darkRed);
    painter.drawRect(all.adjusted(6, 6, -6, -6));

    painter.save();
    painter.translate(topLeft);
    // A suit in each corner of the field.
    drawSuitIn(painter, Suit::Spade, QPointF(17, 16), 10, colour::gold);
    drawSuitIn(painter, Suit::Heart, QPointF(bannerWidth - 17, 16), 10, colour::gold);
    drawSuitIn(painter, Suit::Diamond, QPointF(17, 38), 10, colour::gold);
    drawSuitIn(painter, Suit::Club, QPointF(bannerWidth - 17, 38), 10, colour::gold);

    const QRectF nameBox(28, 5, bannerWidth - 56, 30);
    painter.setFont(boldFont("DejaVu Serif", 28, true));
    painter.setPen(qcolor(colour::black));
    // The black copy, shifted down and right, must come first so that the yellow name lies on its
    // own shadow.
    painter.drawText(nameBox.translated(1.5, 1.5), Qt::AlignCenter, "Zarvik");
    painter.setPen(qcolor(colour::yellow));
    painter.drawText(nameBox, Qt::AlignCenter, "Zarvik");

    QFont subtitle = boldFont("DejaVu Sans", 12);
    subtitle.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    painter.setFont(subtitle);
    const QRectF subtitleBox(28, 33, bannerWidth - 56, 15);
    painter.setPen(qcolor(colour::black));
    painter.drawText(subtitleBox.translated(1, 1), Qt::AlignCenter, "Video Poker");
    painter.setPen(qcolor(colour::white));
    painter.drawText(subtitleBox, Qt::AlignCenter, "Video Poker");
    painter.restore();
}

}  // namespace zarvik::cardsheet
