// Drawing objects and drawing surfaces, with the semantics of a device context:
// a surface keeps its selected font, text colour, background colour and mode between calls.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/types.h"

namespace zarvik::platform {

enum class BackgroundMode { Transparent, Opaque };

enum class FontFamily { Swiss, Roman, Modern };

struct FontSpec {
    int height = 0;  // cell height in pixels
    int width = 0;   // average character width in pixels; 0 = the font's own
    int weight = 400;
    bool italic = false;
    FontFamily family = FontFamily::Swiss;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

using PaletteEntries = std::array<Rgb, 256>;

// The fonts of the windows beside the table: the desktop's own faces and size, smoothed,
// and taking UTF-8 text, so that suit symbols show. The table's fonts are unchanged by them.
struct InterfaceFontSpec {
    bool fixedPitch = false;
    int percent = 100;  // of the desktop's font size
    bool bold = false;
    friend bool operator==(const InterfaceFontSpec&, const InterfaceFontSpec&) = default;
};

struct FontMetrics {
    int lineHeight = 0;        // from one line's top to the next
    int ascent = 0;            // from a line's top to its baseline
    int averageCharWidth = 0;  // of a digit, for laying out columns
};

class Graphics {
public:
    virtual ~Graphics() = default;

    // --- Surfaces -------------------------------------------------------------
    // The main window's client area; every drawing goes to its back buffer.
    virtual SurfaceHandle windowSurface() = 0;
    virtual void releaseWindowSurface(SurfaceHandle surface) = 0;
    // An off-screen surface that holds a selected bitmap, as a memory device context.
    virtual SurfaceHandle createCompatibleSurface(SurfaceHandle like) = 0;
    virtual void deleteSurface(SurfaceHandle surface) = 0;

    // --- Objects --------------------------------------------------------------
    virtual PaletteHandle createPalette(const PaletteEntries& entries) = 0;
    // A device bitmap from an in-memory device-independent bitmap block: a 40-byte
    // information header (width, positive height = bottom-up rows, 8 bits per pixel),
    // a 256-entry colour table of blue, green, red, 0, then rows of ((width + 3) & ~3)
    // bytes. None when the block is not of that shape.
    virtual BitmapHandle createBitmap(SurfaceHandle like, std::span<const std::uint8_t> block) = 0;
    virtual BrushHandle createSolidBrush(Rgb colour) = 0;
    virtual FontHandle createFont(const FontSpec& spec) = 0;
    // The stock fixed-pitch font with 12-pixel rows; never deleted.
    virtual FontHandle stockFixedFont() = 0;
    // Deleted with deleteFont like the others.
    virtual FontHandle createInterfaceFont(const InterfaceFontSpec& spec) = 0;
    virtual FontMetrics fontMetrics(FontHandle font) = 0;
    // The advance of a line of text in the font, in pixels.
    virtual int textWidth(FontHandle font, std::string_view text) = 0;
    virtual void deleteBitmap(BitmapHandle bitmap) = 0;
    virtual void deletePalette(PaletteHandle palette) = 0;
    virtual void deleteBrush(BrushHandle brush) = 0;
    virtual void deleteFont(FontHandle font) = 0;

    // --- Surface state: each select returns what was selected before -----------
    virtual BitmapHandle selectBitmap(SurfaceHandle surface, BitmapHandle bitmap) = 0;
    virtual FontHandle selectFont(SurfaceHandle surface, FontHandle font) = 0;
    virtual PaletteHandle selectPalette(SurfaceHandle surface, PaletteHandle palette, bool background) = 0;
    virtual void realizePalette(SurfaceHandle surface) = 0;
    virtual void setTextColor(SurfaceHandle surface, Rgb colour) = 0;
    virtual void setBackgroundColor(SurfaceHandle surface, Rgb colour) = 0;
    virtual void setBackgroundMode(SurfaceHandle surface, BackgroundMode mode) = 0;

    // --- Drawing ----------------------------------------------------------------
    // One line at (x, y), its top-left corner; in opaque mode the text's cell box,
    // trailing spaces included, is first filled with the background colour. The text is
    // Latin-1 bytes, or UTF-8 in an interface font.
    virtual void textOut(SurfaceHandle surface, int x, int y, std::string_view text) = 0;
    // One line, centred horizontally, aligned to the top, clipped to the rectangle.
    virtual void drawTextCentered(SurfaceHandle surface, const Rect& rect, std::string_view text) = 0;
    virtual void fillRect(SurfaceHandle surface, const Rect& rect, BrushHandle brush) = 0;
    // Lines with the default one-pixel black pen; the end point is not drawn.
    virtual void moveTo(SurfaceHandle surface, int x, int y) = 0;
    virtual void lineTo(SurfaceHandle surface, int x, int y) = 0;
    // Plain and nearest-neighbour stretched copies from the bitmap selected into `source`.
    virtual void bitBlt(SurfaceHandle target, int x, int y, int width, int height, SurfaceHandle source,
                        int sourceX, int sourceY) = 0;
    virtual void stretchBlt(SurfaceHandle target, const Rect& to, SurfaceHandle source, const Rect& from) = 0;
};

}  // namespace zarvik::platform
