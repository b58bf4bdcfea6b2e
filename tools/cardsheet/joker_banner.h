// The joker card and the banner.
#pragma once

#include <QPainter>
#include <QPointF>

namespace zarvik::cardsheet {

// The joker in the 60 x 80 cell at topLeft.
void drawJoker(QPainter& painter, QPointF topLeft);

// The 214 x 54 banner at topLeft.
void drawBanner(QPainter& painter, QPointF topLeft);

}  // namespace zarvik::cardsheet
