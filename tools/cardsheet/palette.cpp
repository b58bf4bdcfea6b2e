// Builds the fixed sheet palette.
#include "tools/cardsheet/palette.h"

namespace zarvik::cardsheet {

namespace {

// Builds the 256-entry sheet table on the first request and returns the same one afterwards. The
// icon colours keep their icon indexes, 0 to 15, because they are copied in first.
constexpr std::array<Rgb, 4> sheetOnlyColours = {colour::cream, colour::brown, colour::lightBlue, colour::pink};
constexpr int cubeSteps = 6;

Palette buildSheetPalette() {
    Palette palette{};
    std::size_t next = 0;
    for (Rgb c : iconPalette) palette[next++] = c;
    for (Rgb c : sheetOnlyColours) palette[next++] = c;
    for (int r = 0; r < cubeSteps; ++r)
        for (int g = 0; g < cubeSteps; ++g)
            for (int b = 0; b < cubeSteps; ++b)
                palette[next++] = Rgb{std::uint8_t(r * 51), std::uint8_t(g * 51), std::uint8_t(b * 51)};
    // 16 + 4 + 216 entries are taken, which leaves 20 greys; their levels run from 16 (k = 0)
    // through 27 to 240 (k = 19).
    const std::size_t greys = palette.size() - next;
    for (std::size_t k = 0; k < greys; ++k) {
        const auto level = std::uint8_t(16 + k * 224 / (greys - 1));
        palette[next++] = Rgb{level, level, level};
    }
    return palette;
}

}  // namespace

const Palette& sheetPalette() {
    static const Palette palette = buildSheetPalette();
    return palette;
}

}  // namespace zarvik::cardsheet
