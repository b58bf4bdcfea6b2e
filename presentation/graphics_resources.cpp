// Every drawing object of the program, created with the main window and released at shut-down.
#include "presentation/graphics_resources.h"

#include "engine/program_state.h"
#include "platform/platform.h"
#include "presentation/card_sheet_loader.h"
#include "presentation/colours.h"

namespace zarvik {

// Holds empty handles until createGraphics fills it, and again after releaseGraphics; the drawing
// code reads it directly.
GraphicsResources graphics;

namespace {

constexpr platform::FontSpec smallFontSpec{20, 10, 700, false, platform::FontFamily::Swiss};
constexpr platform::FontSpec largeFontSpec{30, 16, 700, false, platform::FontFamily::Swiss};

void showFatalError(const char* text) {
    platform::current().window->messageBox(text, "FATAL ERROR!", platform::MessageIcon::Stop,
                                           platform::Modality::System);
}

}  // namespace

bool createGraphics() {
    platform::Graphics& g = *platform::current().graphics;
    graphics.windowSurface = g.windowSurface();
    // This second surface carries the sheet bitmap, so that cards and the banner can be copied
    // from it to the window.
    graphics.sheetSurface = g.createCompatibleSurface(graphics.windowSurface);

    // The names are tried in order, and the first that yields a palette ends the search.
    for (const char* name : cardSheetNames) {
        graphics.sheetPalette = loadPalette(name);
        if (graphics.sheetPalette) break;
    }
    if (!graphics.sheetPalette) {
        showFatalError("Unable to open palette.");
        return false;
    }
    // The picture is looked for under the first name again, whichever file gave the palette.
    for (const char* name : cardSheetNames) {
        // Palette and picture can therefore come from different files: if CARD.PCX has a readable
        // palette but a refused picture, CARD.SCV is tried with the palette of CARD.PCX.
        graphics.sheetBitmap = loadCardSheet(name, graphics.sheetPalette);
        if (graphics.sheetBitmap) break;
    }
    if (!graphics.sheetBitmap) {
        showFatalError("Unable to open graphics.");
        return false;
    }

    // The bitmap that was selected before is kept, since releaseCardSheet must put it back before
    // it deletes the sheet.
    graphics.previousSheetBitmap = g.selectBitmap(graphics.sheetSurface, graphics.sheetBitmap);
    graphics.redBrush = g.createSolidBrush(colours::red);
    graphics.greenBrush = g.createSolidBrush(colours::tableGreen);
    graphics.navyBrush = g.createSolidBrush(colours::navy);
    graphics.smallFont = g.createFont(smallFontSpec);
    graphics.largeFont = g.createFont(largeFontSpec);
    // A stock font belongs to the system, so releaseGraphics does not delete it as it does the
    // other two.
    graphics.tableFont = g.stockFixedFont();
    graphics.previousWindowFont = g.selectFont(graphics.windowSurface, graphics.smallFont);
    g.setTextColor(graphics.windowSurface, colours::black);
    // The panels count on opaque text: a new number then covers the old one without a separate
    // erase.
    g.setBackgroundMode(graphics.windowSurface, platform::BackgroundMode::Opaque);
    return true;
}

// Must run before releaseGraphics, which deletes the sheet surface and clears the handles used
// here. The sheet is taken off the surface first, as a bitmap should not be deleted while
// selected.
void releaseCardSheet() {
    platform::Graphics& g = *platform::current().graphics;
    g.selectBitmap(graphics.sheetSurface, graphics.previousSheetBitmap);
    g.deleteBitmap(graphics.sheetBitmap);
    graphics.sheetBitmap = {};
}

void releaseGraphics() {
    platform::Graphics& g = *platform::current().graphics;
    // The former font goes back first, so that neither created font is still selected on the
    // window surface when it is deleted.
    g.selectFont(graphics.windowSurface, graphics.previousWindowFont);
    g.deleteFont(graphics.largeFont);
    g.deleteFont(graphics.smallFont);
    g.deleteBrush(graphics.navyBrush);
    g.deleteBrush(graphics.greenBrush);
    g.deleteBrush(graphics.redBrush);
    g.deletePalette(graphics.sheetPalette);
    g.deleteSurface(graphics.sheetSurface);
    g.releaseWindowSurface(graphics.windowSurface);
    // Clears backgroundBrush and tableFont too, which had nothing of their own to delete.
    graphics = GraphicsResources{};
}

// Needs the brushes of createGraphics, and must be called again whenever casinoMode changes, or
// cards and panel would keep the former row and background.
void applyPresentationColours() {
    platform::Graphics& g = *platform::current().graphics;
    const bool casino = isOn(state.table.casinoMode);
    g.setBackgroundColor(graphics.windowSurface, casino ? colours::navy : colours::tableGreen);
    // The same numbers as cardRowYCasino and cardRowYStandard in card_row.h; change them together.
    state.table.cardRowY = casino ? 160 : 80;
    graphics.backgroundBrush = casino ? graphics.navyBrush : graphics.greenBrush;
}

}  // namespace zarvik
