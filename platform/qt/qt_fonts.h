// Fonts with device-context metrics: an exact cell height, an average character width, and
// pre-rendered glyph masks so text is drawn by plain pixel copies.
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>

#include <array>
#include <memory>
#include <string_view>

#include "platform/graphics.h"

namespace zarvik::platform {

// One character's coverage mask (Format_Alpha8), placed relative to its cell's top-left.
struct Glyph {
    int advance = 0;
    QPoint offset;
    QImage coverage;
};

class QtFont {
public:
    static QtFont fromSpec(const FontSpec& spec);
    // The fixed-pitch font of the tables: cells 8 pixels wide and 12 high.
    static QtFont stockFixed();
    // What a fresh surface has selected.
    static QtFont stockDefault();

    int cellHeight() const { return cellHeight_; }
    // Pixels from the cell's top to the baseline.
    int ascent() const { return ascent_; }
    // As the platform reports it: the weighted mean of the lowercase letters and the space,
    // rounded; fonts made from a spec are stretched until it is the asked width.
    int averageCharWidth() const { return averageCharWidth_; }
    // The sum of the character advances: no kerning, as on the original display.
    int advance(std::string_view text) const;
    // Text is a byte string in Latin-1; each byte is rendered once, on first use.
    const Glyph& glyph(unsigned char character) const;
    const QFont& font() const { return font_; }

private:
    QtFont(const QFont& font, int cellHeight);

    QFont font_;
    int cellHeight_ = 0;
    int ascent_ = 0;
    int averageCharWidth_ = 0;
    mutable std::array<std::unique_ptr<Glyph>, 256> glyphs_;
};

}  // namespace zarvik::platform
