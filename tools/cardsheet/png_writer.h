// Writes an indexed picture as a palette PNG, enlarged by a whole factor so every pixel stays a sharp block.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/cardsheet/indexed_image.h"
#include "tools/cardsheet/palette.h"

namespace zarvik::cardsheet {

// Every pixel must be an index below 16; scale is at least 1.
std::vector<std::uint8_t> encodePng(const IndexedImage& image, const std::array<Rgb, 16>& palette, int scale);

}  // namespace zarvik::cardsheet
