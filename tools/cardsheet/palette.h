// The fixed 256-colour palette of the card sheet and the 16-colour palette of the icons.
#pragma once

#include <array>
#include <cstdint>

namespace zarvik::cardsheet {

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Every colour the artwork is drawn with. The first sixteen are also the icon colours,
// so a card-back preview shows exactly the colours of the back it stands for.
namespace colour {
inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb red{208, 0, 0};
inline constexpr Rgb darkRed{128, 0, 0};
inline constexpr Rgb blue{0, 64, 200};
inline constexpr Rgb navy{0, 0, 128};
inline constexpr Rgb gold{232, 176, 0};
inline constexpr Rgb yellow{255, 232, 64};
inline constexpr Rgb green{0, 144, 0};
inline constexpr Rgb darkGreen{0, 80, 0};
inline constexpr Rgb silver{192, 192, 192};
inline constexpr Rgb grey{112, 112, 112};
inline constexpr Rgb purple{104, 0, 144};
inline constexpr Rgb teal{0, 128, 128};
inline constexpr Rgb skin{255, 208, 160};
inline constexpr Rgb orange{240, 112, 0};
// Sheet only.
inline constexpr Rgb cream{255, 248, 224};
inline constexpr Rgb brown{112, 56, 0};
inline constexpr Rgb lightBlue{136, 184, 255};
inline constexpr Rgb pink{255, 144, 160};
}  // namespace colour

inline constexpr std::array<Rgb, 16> iconPalette = {
    colour::black,  colour::white,     colour::red,    colour::darkRed, colour::blue,  colour::navy,
    colour::gold,   colour::yellow,    colour::green,  colour::darkGreen, colour::silver, colour::grey,
    colour::purple, colour::teal,      colour::skin,   colour::orange,
};

using Palette = std::array<Rgb, 256>;

// The named colours first, then a 6x6x6 colour cube, then greys to fill the 256 entries.
const Palette& sheetPalette();

// Index of the palette entry closest to c (squared RGB distance; the first one wins a tie).
template <std::size_t N>
int nearestIndex(const std::array<Rgb, N>& palette, Rgb c) {
    int best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < N; ++i) {
        const long dr = long(palette[i].r) - c.r, dg = long(palette[i].g) - c.g, db = long(palette[i].b) - c.b;
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    return best;
}

}  // namespace zarvik::cardsheet
