// Fuzzes the card sheet reader on the file's bytes in memory: any bytes must give a
// well-formed block or none, and never read or write outside the bytes, the buffer or the block.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "presentation/card_sheet_loader.h"

namespace {

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "pcx_fuzzer: %s\n", what);
        std::abort();
    }
}

std::uint32_t little32(const std::vector<std::uint8_t>& block, std::size_t at) {
    return block[at] | (block[at + 1] << 8) | (block[at + 2] << 16) | (std::uint32_t{block[at + 3]} << 24);
}

// A header that asks for far more pixels, or rows, than the data could fill explores nothing
// that a smaller picture does not, yet makes every run clear and flip megabytes or thousands
// of rows. Such a height is folded so the picture holds at most so many pixels and rows (the
// sheet has 400); the size limits themselves are checked by the unit tests.
constexpr std::uint32_t exploredPixels = 1u << 16;
constexpr std::uint32_t exploredRows = 512;

std::vector<std::uint8_t> input;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* original, std::size_t size) {
    input.assign(original, original + size);
    if (size >= zarvik::pcxHeaderSize) {
        const std::uint32_t width = (input[8] | input[9] << 8) + 1u;
        const std::uint32_t height = (input[10] | input[11] << 8) + 1u;
        const std::uint32_t rows = std::min(exploredRows, exploredPixels / std::max(width, 1u));
        if (width <= zarvik::maximumSheetSide && height > rows) {
            const std::uint32_t folded = (height - 1) % rows;
            input[10] = static_cast<std::uint8_t>(folded);
            input[11] = static_cast<std::uint8_t>(folded >> 8);
        }
    }
    const std::uint8_t* const data = input.data();
    const std::span<const std::uint8_t> file(data, size);

    const auto entries = zarvik::readPaletteEntries(file);
    check(entries.has_value() == (size >= zarvik::pcxPaletteSize), "palette read does not follow the file length");

    const auto block = zarvik::buildSheetBlock(file);
    if (!block) return 0;
    check(size >= zarvik::pcxMinimumSheetSize, "block from a file shorter than header, marker and palette");
    const std::uint32_t width = little32(*block, 4);
    const std::uint32_t height = little32(*block, 8);
    check(width % 4 == 0 && width <= zarvik::maximumSheetSide && height <= zarvik::maximumSheetSide,
          "block of an unsupported size");
    check(width == (data[8] | data[9] << 8) + 1u && height == (data[10] | data[11] << 8) + 1u,
          "block size differs from the header");
    check(block->size() == zarvik::blockPixelOffset + std::size_t{zarvik::blockStride(width)} * height,
          "block length does not match its header");
    for (std::size_t k = 0; k < 256; k += 85) {
        const std::size_t at = zarvik::blockColourTableOffset + 4 * k;
        check((*block)[at] == (*entries)[k].blue && (*block)[at + 1] == (*entries)[k].green &&
                  (*block)[at + 2] == (*entries)[k].red && (*block)[at + 3] == 0,
              "colour table differs from the palette");
    }
    // The first literal pixel of the data lands at the start of the picture's top row,
    // which the flip puts last in the pixel area.
    const std::uint8_t first = data[zarvik::pcxHeaderSize];
    if (size > zarvik::pcxMinimumSheetSize && first < 0xC0 && height > 0) {
        check((*block)[zarvik::blockPixelOffset + std::size_t{width} * (height - 1)] == first,
              "first pixel is not at the top left of the picture");
    }
    return 0;
}
