// Writes an indexed picture as an 8-bit single-plane run-length PCX with its 256-colour palette.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/cardsheet/indexed_image.h"
#include "tools/cardsheet/palette.h"

namespace zarvik::cardsheet {

// The width must be even: PCX lines hold an even number of bytes and the game's loader
// expects no padding byte, so an odd width could not be written in the supported shape.
std::vector<std::uint8_t> encodePcx(const IndexedImage& image, const Palette& palette);

}  // namespace zarvik::cardsheet
