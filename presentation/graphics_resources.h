// Every drawing object of the program, created with the main window and released at shut-down.
#pragma once

#include "platform/types.h"

namespace zarvik {

struct GraphicsResources {
    platform::SurfaceHandle windowSurface;
    platform::SurfaceHandle sheetSurface;
    platform::PaletteHandle sheetPalette;
    platform::BitmapHandle sheetBitmap;
    platform::BrushHandle redBrush;
    platform::BrushHandle greenBrush;
    platform::BrushHandle navyBrush;
    platform::BrushHandle backgroundBrush;  // greenBrush or navyBrush, not a resource of its own
    platform::FontHandle smallFont;
    platform::FontHandle largeFont;
    platform::FontHandle tableFont;
    platform::BitmapHandle previousSheetBitmap;  // put back at shut-down
    platform::FontHandle previousWindowFont;
};

extern GraphicsResources graphics;

inline constexpr const char* cardSheetNames[] = {"CARD.PCX", "CARD.SCV"};

// Loads the card sheet and creates the brushes and fonts. When the sheet or its palette
// cannot be read, shows the fatal box and returns false: the program must then end
// with status 0.
bool createGraphics();
void releaseCardSheet();
void releaseGraphics();
// Background colour, background brush and card row of the current presentation.
void applyPresentationColours();

}  // namespace zarvik
