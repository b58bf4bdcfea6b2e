// An 8-bit indexed picture: one palette index per pixel, rows top to bottom.
#pragma once

#include <cstdint>
#include <vector>

namespace zarvik::cardsheet {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height, row-major from the top row

    std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

}  // namespace zarvik::cardsheet
