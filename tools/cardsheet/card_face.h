// The face of a playing card: blank, corner indexes, pips, and the court pictures.
#pragma once

#include <QPainter>
#include <QPointF>

#include "tools/cardsheet/sheet_layout.h"

namespace zarvik::cardsheet {

// A white card with rounded corners and a thin border filling the 60 x 80 cell at topLeft.
void drawCardBlank(QPainter& painter, QPointF topLeft);

// Rank and suit in the top-left corner and, turned, in the bottom-right one.
void drawCornerIndexes(QPainter& painter, QPointF topLeft, int rank, Suit suit);

// The whole face of rank index 0 (Ace) .. 12 (King).
void drawFace(QPainter& painter, QPointF topLeft, int rank, Suit suit);

// The picture of a Jack, Queen or King (rank index 10, 11, 12) inside its frame.
void drawCourtPicture(QPainter& painter, QPointF topLeft, int rank, Suit suit);

}  // namespace zarvik::cardsheet
