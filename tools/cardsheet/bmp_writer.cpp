// File header, information header, colour table and bottom-up nibble rows.
#include "tools/cardsheet/bmp_writer.h"

#include <stdexcept>

namespace zarvik::cardsheet {

namespace {

// Builds the whole BMP file in one byte vector: the input is checked first, then the headers,
// palette and pixel rows are appended in file order. The sizes below give both the offset of the
// pixels and the total length, so they must match the bytes really written.
constexpr std::uint32_t fileHeaderSize = 14;
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::uint32_t colourTableSize = 16 * 4;

// Low byte first, as BMP requires whatever the host's byte order: 118 goes out as 0x76, 0x00.
void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

}  // namespace

std::vector<std::uint8_t> encodeBmp4(const IndexedImage& image, const std::array<Rgb, 16>& palette) {
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != std::size_t(image.width) * image.height)
        throw std::invalid_argument("picture size does not match its pixels");
    // An index of 16 or more would not fit its nibble and would spill into its neighbour's.
    for (std::uint8_t p : image.pixels)
        if (p >= 16) throw std::invalid_argument("a 4-bit picture holds indexes below 16 only");

    // Rows are padded to whole 32-bit words.
    const std::uint32_t stride = ((std::uint32_t(image.width) * 4 + 31) / 32) * 4;
    // 14 + 40 + 64 = 118 bytes come before the first pixel.
    const std::uint32_t pixelOffset = fileHeaderSize + infoHeaderSize + colourTableSize;
    const std::uint32_t imageSize = stride * std::uint32_t(image.height);

    std::vector<std::uint8_t> out;
    out.reserve(pixelOffset + imageSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, pixelOffset + imageSize);
    put32(out, 0);
    put32(out, pixelOffset);

    put32(out, infoHeaderSize);
    put32(out, std::uint32_t(image.width));
    put32(out, std::uint32_t(image.height));  // positive: bottom row first
    put16(out, 1);                            // planes
    put16(out, 4);                            // bits per pixel
    put32(out, 0);                            // no compression
    put32(out, imageSize);
    put32(out, 2835);  // 72 dpi
    put32(out, 2835);
    put32(out, 16);  // colours used
    put32(out, 0);

    // BMP stores colours as blue, green, red and a reserved zero.
    for (const Rgb& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }

    for (int y = image.height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < image.width; x += 2) {
            const std::uint8_t high = image.at(x, y);
            // The left pixel takes the high nibble. An odd width leaves the last low nibble at 0.
            const std::uint8_t low = x + 1 < image.width ? image.at(x + 1, y) : 0;
            out.push_back(std::uint8_t(high << 4 | low));
        }
        // Zero bytes fill the row up to the stride: a width of 5 gives 3 bytes of pixels and 1 of
        // padding.
        out.resize(rowStart + stride, 0);
    }
    return out;
}

}  // namespace zarvik::cardsheet
