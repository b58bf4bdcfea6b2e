// Fonts with device-context metrics: an exact cell height, an average character width, and
// pre-rendered glyph masks so text is drawn by plain pixel copies.
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/graphics.h"

namespace zarvik::platform {

inline constexpr int kBoldWeight = 700;
// A fresh surface's font: a bold sans-serif with a 16-pixel cell, 7 pixels wide on average.
inline constexpr FontSpec kStockDefaultFontSpec{16, 7, kBoldWeight, false, FontFamily::Swiss};
// The table font: cells of 8 x 12 pixels, as the stock fixed font has them. DejaVu Sans Mono
// at the largest size whose line fits 12 rows, stretched to an advance of 8. A larger size
// would fill the cell but leave no spare row under the glyphs for the double-up counters,
// which stand only 11 pixels apart.
inline constexpr FontSpec kStockFixedFontSpec{12, 8, kBoldWeight, false, FontFamily::Modern};

// One character's coverage mask (Format_Alpha8), placed relative to its cell's top-left.
struct Glyph {
    int advance = 0;
    QPoint offset;
    QImage coverage;
};

// The face is fitted to its spec on first use of anything but the cell height: fitting
// loads font engines, and a font made at start-up may never draw.
class QtFont {
public:
    static QtFont fromSpec(const FontSpec& spec);
    // The fixed-pitch font of the tables: cells 8 pixels wide and 12 high.
    static QtFont stockFixed();
    // What a fresh surface has selected.
    static QtFont stockDefault();

    int cellHeight() const { return cellHeight_; }
    // Pixels from the cell's top to the baseline.
    int ascent() const { return fitted().ascent; }
    // As the platform reports it: the weighted mean of the lowercase letters and the space,
    // rounded; fonts made from a spec are stretched until it is the asked width.
    int averageCharWidth() const { return fitted().averageCharWidth; }
    // The sum of the character advances: no kerning, as on the original display.
    int advance(std::string_view text) const;
    // Text is a byte string in Latin-1; each byte is rendered once, on first use.
    const Glyph& glyph(unsigned char character) const;
    const QFont& font() const { return fitted().font; }

private:
    struct Fitted {
        QFont font;
        int ascent = 0;
        int averageCharWidth = 0;
    };

    explicit QtFont(const FontSpec& spec);
    const Fitted& fitted() const;

    FontSpec spec_;
    int cellHeight_ = 0;
    mutable std::optional<Fitted> fitted_;
    mutable std::array<std::unique_ptr<Glyph>, 256> glyphs_;
};

}  // namespace zarvik::platform
