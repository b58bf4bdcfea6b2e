// Card blank, corner indexes and the pip layouts of Ace to Ten.
#include "tools/cardsheet/card_face.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>

#include "tools/cardsheet/canvas.h"
#include "tools/cardsheet/suit_symbols.h"

namespace zarvik::cardsheet {

namespace {

constexpr double cornerRadius = 5.0;
constexpr QRectF indexBox{1.0, 1.5, 11.0, 11.0};
constexpr QPointF indexSuitCentre{6.5, 18.0};
constexpr double indexSuitHeight = 8.0;

// Pip columns and the top and bottom pip rows, relative to the cell.
constexpr double leftColumn = 18.0, centreColumn = 30.0, rightColumn = 42.0;
constexpr double topRow = 14.5, bottomRow = 65.5;
constexpr double pipHeight = 10.0;
constexpr double acePipHeight = 28.0;

enum Column { L, C, R };
struct Pip {
    Column column;
    double row;  // 0 = top row .. 1 = bottom row
};

struct PipLayout {
    int count;
    Pip pips[10];
};

constexpr double third = 1.0 / 3, sixth = 1.0 / 6;

// The usual arrangements of Two .. Ten, indexed by rank index - 1.
constexpr PipLayout pipLayouts[9] = {
    {2, {{C, 0}, {C, 1}}},
    {3, {{C, 0}, {C, 0.5}, {C, 1}}},
    {4, {{L, 0}, {R, 0}, {L, 1}, {R, 1}}},
    {5, {{L, 0}, {R, 0}, {C, 0.5}, {L, 1}, {R, 1}}},
    {6, {{L, 0}, {R, 0}, {L, 0.5}, {R, 0.5}, {L, 1}, {R, 1}}},
    {7, {{L, 0}, {R, 0}, {C, 0.25}, {L, 0.5}, {R, 0.5}, {L, 1}, {R, 1}}},
    {8, {{L, 0}, {R, 0}, {C, 0.25}, {L, 0.5}, {R, 0.5}, {C, 0.75}, {L, 1}, {R, 1}}},
    {9, {{L, 0}, {R, 0}, {L, third}, {R, third}, {C, 0.5}, {L, 2 * third}, {R, 2 * third}, {L, 1}, {R, 1}}},
    {10,
     {{L, 0}, {R, 0}, {C, sixth}, {L, third}, {R, third}, {L, 2 * third}, {R, 2 * third}, {C, 5 * sixth}, {L, 1},
      {R, 1}}},
};

double columnX(Column c) { return c == L ? leftColumn : c == C ? centreColumn : rightColumn; }

void drawIndex(QPainter& painter, int rank, Suit suit) {
    QFont font("Liberation Sans");
    font.setBold(true);
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(qcolor(isRed(suit) ? colour::red : colour::black));
    const QString label = QString::fromLatin1(rankLabel[rank]);
    // "10" is squeezed to the width of one index column, as printed cards do.
    const double textWidth = QFontMetricsF(font).horizontalAdvance(label);
    const double squeeze = textWidth > indexBox.width() ? indexBox.width() / textWidth : 1.0;
    painter.save();
    painter.translate(indexBox.center());
    painter.scale(squeeze, 1.0);
    painter.translate(-indexBox.center());
    const QRectF wide(indexBox.center().x() - indexBox.width() / squeeze / 2, indexBox.top(),
                      indexBox.width() / squeeze, indexBox.height());
    painter.drawText(wide, Qt::AlignCenter, label);
    painter.restore();
    drawSuit(painter, suit, indexSuitCentre, indexSuitHeight);
}

void drawPips(QPainter& painter, QPointF topLeft, int rank, Suit suit) {
    if (rank == 0) {
        drawSuit(painter, suit, topLeft + QPointF(cellWidth / 2.0, cellHeight / 2.0), acePipHeight);
        return;
    }
    const PipLayout& layout = pipLayouts[rank - 1];
    for (int i = 0; i < layout.count; ++i) {
        const Pip& pip = layout.pips[i];
        const QPointF centre = topLeft + QPointF(columnX(pip.column), topRow + pip.row * (bottomRow - topRow));
        drawSuit(painter, suit, centre, pipHeight, pip.row > 0.5);
    }
}

}  // namespace

void drawCardBlank(QPainter& painter, QPointF topLeft) {
    // The same cell is copied onto the green and the navy table, so no colour outside a
    // rounded corner could match both: the border fills the whole cell instead, and only
    // the white inside is rounded, so every card stands square on either table.
    painter.setPen(Qt::NoPen);
    painter.setBrush(qcolor(colour::black));
    painter.drawRect(QRectF(topLeft, QSizeF(cellWidth, cellHeight)));
    painter.setBrush(qcolor(colour::white));
    painter.drawRoundedRect(QRectF(topLeft + QPointF(1, 1), QSizeF(cellWidth - 2, cellHeight - 2)),
                            cornerRadius - 1, cornerRadius - 1);
}

void drawCornerIndexes(QPainter& painter, QPointF topLeft, int rank, Suit suit) {
    painter.save();
    painter.translate(topLeft);
    drawIndex(painter, rank, suit);
    painter.translate(cellWidth, cellHeight);
    painter.rotate(180);
    drawIndex(painter, rank, suit);
    painter.restore();
}

void drawFace(QPainter& painter, QPointF topLeft, int rank, Suit suit) {
    drawCardBlank(painter, topLeft);
    drawCornerIndexes(painter, topLeft, rank, suit);
    if (rank >= 10)
        drawCourtPicture(painter, topLeft, rank, suit);
    else
        drawPips(painter, topLeft, rank, suit);
}

}  // namespace zarvik::cardsheet
