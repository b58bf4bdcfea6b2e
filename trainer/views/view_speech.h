// What each trainer view reads as to a screen reader: the text drawn on it since it was last
// cleared whole, its suit symbols said as words, given to the platform after each drawing.
#pragma once

#include "platform/desktop_extras.h"
#include "platform/styled_text.h"

namespace zarvik::trainer {

void viewClearedWhole(const platform::View& view);
void viewTextDrawn(const platform::View& view, const platform::StyledText& text);

}  // namespace zarvik::trainer
