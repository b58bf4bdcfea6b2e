// The eight card-back designs, drawn on the sheet and as icon previews.
#pragma once

#include <QPainter>
#include <QPointF>
#include <QRectF>

namespace zarvik::cardsheet {

// A whole back (white card, frame, pattern) in the 60 x 80 cell at topLeft.
void drawCardBack(QPainter& painter, QPointF topLeft, int design);

// The frame and pattern of a design filling area; patterns keep their pixel size,
// so a smaller area shows a piece of the same back.
void drawBackPattern(QPainter& painter, QRectF area, int design);

}  // namespace zarvik::cardsheet
