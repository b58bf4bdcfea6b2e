// The 32 x 32 icons: the program's card fan and the previews of the eight backs.
#pragma once

#include <QPainter>

namespace zarvik::cardsheet {

inline constexpr int iconSize = 32;

void drawProgramIcon(QPainter& painter);
void drawBackIcon(QPainter& painter, int design);

}  // namespace zarvik::cardsheet
