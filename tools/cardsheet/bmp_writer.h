// Writes an indexed picture as an uncompressed 4-bit BMP with a 16-entry colour table.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/cardsheet/indexed_image.h"
#include "tools/cardsheet/palette.h"

namespace zarvik::cardsheet {

// Every pixel must be an index below 16.
std::vector<std::uint8_t> encodeBmp4(const IndexedImage& image, const std::array<Rgb, 16>& palette);

}  // namespace zarvik::cardsheet
