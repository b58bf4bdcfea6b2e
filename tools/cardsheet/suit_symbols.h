// The four suit symbols as filled shapes.
#pragma once

#include <QPainter>
#include <QPointF>

#include "tools/cardsheet/palette.h"
#include "tools/cardsheet/sheet_layout.h"

namespace zarvik::cardsheet {

// Draws the symbol of suit centred on centre, height pixels tall, in its suit colour;
// upsideDown turns it as the pips of a card's lower half are turned.
void drawSuit(QPainter& painter, Suit suit, QPointF centre, double height, bool upsideDown = false);

// The same shape in another colour, for ornaments.
void drawSuitIn(QPainter& painter, Suit suit, QPointF centre, double height, Rgb fill);

}  // namespace zarvik::cardsheet
