// The information panels around the card row, one per presentation.
#pragma once

namespace zarvik {

// Draws the panel of the current presentation; everybody redraws through this.
void redrawPanel();
void drawStandardPanel();
void drawCasinoPanel();

}  // namespace zarvik
