// PCX header, scan-line runs, marker byte and palette.
#include "tools/cardsheet/pcx_writer.h"

#include <stdexcept>

namespace zarvik::cardsheet {

namespace {

constexpr std::size_t headerSize = 128;
constexpr std::uint8_t runFlag = 0xC0;
constexpr int longestRun = 63;
constexpr std::uint8_t paletteMarker = 12;

void put16(std::vector<std::uint8_t>& out, std::size_t at, unsigned value) {
    out[at] = std::uint8_t(value & 0xFF);
    out[at + 1] = std::uint8_t(value >> 8);
}

void appendRow(std::vector<std::uint8_t>& out, const std::uint8_t* row, int width) {
    int x = 0;
    while (x < width) {
        const std::uint8_t value = row[x];
        int count = 1;
        while (x + count < width && count < longestRun && row[x + count] == value) ++count;
        // A byte with both top bits set would read as a run head, so such a pixel always
        // goes out as a run, even of one.
        if (count > 1 || value >= runFlag) out.push_back(std::uint8_t(runFlag | count));
        out.push_back(value);
        x += count;
    }
}

}  // namespace

std::vector<std::uint8_t> encodePcx(const IndexedImage& image, const Palette& palette) {
    if (image.width <= 0 || image.height <= 0 || image.width % 2 != 0 || image.width > 65536 ||
        image.height > 65536 || image.pixels.size() != std::size_t(image.width) * image.height)
        throw std::invalid_argument("picture cannot be written as a PCX of the supported shape");

    std::vector<std::uint8_t> out(headerSize, 0);
    out[0] = 10;  // manufacturer
    out[1] = 5;   // version with a 256-colour palette
    out[2] = 1;   // run-length encoding
    out[3] = 8;   // bits per pixel
    put16(out, 4, 0);
    put16(out, 6, 0);
    put16(out, 8, unsigned(image.width - 1));
    put16(out, 10, unsigned(image.height - 1));
    put16(out, 12, 72);  // horizontal and vertical resolution
    put16(out, 14, 72);
    out[65] = 1;  // planes
    put16(out, 66, unsigned(image.width));  // bytes per line
    put16(out, 68, 1);                      // colour palette

    for (int y = 0; y < image.height; ++y)
        appendRow(out, image.pixels.data() + std::size_t(y) * image.width, image.width);

    out.push_back(paletteMarker);
    for (const Rgb& c : palette) {
        out.push_back(c.r);
        out.push_back(c.g);
        out.push_back(c.b);
    }
    return out;
}

}  // namespace zarvik::cardsheet
