// Turns the card sheet PCX file into its logical palette and a device bitmap of the whole sheet.
#include "presentation/card_sheet_loader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/platform.h"

namespace zarvik {

namespace {

using platform::ByteFile;

constexpr std::uint8_t runHeadBits = 0xC0;  // both top bits set: a run, not a pixel
constexpr std::uint8_t runCountMask = 0x3F;

std::uint16_t readLittle16(const std::uint8_t* bytes) {
    // The low byte comes first: 0x0B, 0x03 gives 0x030B, 779.
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Writes the lowest byte first, so 40 in four bytes becomes 28 00 00 00 in hex. The caller must
// make sure that offset + bytes lies within the block.
void writeLittle(std::span<std::uint8_t> block, std::size_t offset, std::uint32_t value, std::size_t bytes) {
    for (std::size_t k = 0; k < bytes; ++k) block[offset + k] = static_cast<std::uint8_t>(value >> (8 * k));
}

// Fields not written stay 0: compression, image size, resolutions, colours used and important.
void writeInfoHeader(std::span<std::uint8_t> block, std::uint32_t width, std::uint32_t height) {
    writeLittle(block, 0, blockInfoHeaderSize, 4);
    writeLittle(block, 4, width, 4);
    writeLittle(block, 8, height, 4);  // positive: bottom-up rows
    writeLittle(block, 12, 1, 2);      // planes
    writeLittle(block, 14, 8, 2);      // bits per pixel
}

struct SheetSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The whole file in memory; none when it cannot be read whole or there is no memory for it.
std::optional<std::vector<std::uint8_t>> readWholeFile(ByteFile& file) {
    try {
        std::vector<std::uint8_t> bytes(file.length());
        // The seek makes the result independent of where an earlier read left the file. A short
        // read counts as failure, so callers never see a partly filled buffer.
        if (!file.seek(0) || file.read(bytes) != bytes.size()) return std::nullopt;
        return bytes;
    } catch (const std::bad_alloc&) {
        // A length too big for the memory at hand ends here, and one beyond what a vector can ever
        // hold ends in the handler below; both look like an unreadable file.
        return std::nullopt;
    } catch (const std::length_error&) {
        return std::nullopt;
    }
}

bool supportedSize(const SheetSize& size) {
    // A width divisible by 4 equals its own blockStride, so rows need no padding and decodeRuns
    // can write them as one unbroken stream. Width 780 passes; 782 would need two padding bytes
    // per row and is refused.
    return size.width % 4 == 0 && size.width <= maximumSheetSide && size.height <= maximumSheetSide;
}

}  // namespace

std::optional<platform::PaletteEntries> readPaletteEntries(std::span<const std::uint8_t> file) {
    if (file.size() < pcxPaletteSize) return std::nullopt;
    // The palette is found by counting back from the end, so the length of the pixel data before
    // it does not matter.
    const std::span<const std::uint8_t> triples = file.last(pcxPaletteSize);
    platform::PaletteEntries entries{};
    for (std::size_t k = 0; k < entries.size(); ++k) {
        entries[k] = platform::Rgb{triples[3 * k], triples[3 * k + 1], triples[3 * k + 2]};
    }
    return entries;
}

std::optional<platform::PaletteEntries> readPaletteEntries(ByteFile& file) {
    const std::uint64_t size = file.length();
    // The size test must come before the subtraction, which is unsigned and would wrap for a file
    // shorter than the palette.
    if (size < pcxPaletteSize || !file.seek(size - pcxPaletteSize)) return std::nullopt;
    std::array<std::uint8_t, pcxPaletteSize> triples{};
    if (file.read(triples) != triples.size()) return std::nullopt;
    // The buffer holds exactly the 768 palette bytes, so the span form takes all of it as the
    // file's tail.
    return readPaletteEntries(std::span<const std::uint8_t>(triples));
}

bool decodeRuns(std::span<const std::uint8_t> file, std::span<std::uint8_t> block) {
    // The first test also guards the unsigned subtraction for the region's length. A file of
    // exactly the minimum size leaves a region of one byte, the loop below does not run, and the
    // result is true with no pixels written.
    if (file.size() < pcxMinimumSheetSize || block.size() < blockPixelOffset) return false;
    // The marker byte ends the region; it is only ever read as the value of a run.
    const std::span<const std::uint8_t> region =
        file.subspan(pcxHeaderSize, file.size() - pcxHeaderSize - pcxPaletteSize);

    // Pixels the stream does not reach keep their former value, and a stream that ends early still
    // gives true; in buildSheetBlock those pixels are 0.
    const std::span<std::uint8_t> pixels = block.subspan(blockPixelOffset);
    std::size_t out = 0;
    std::size_t i = 0;
    // An item starts only while two bytes remain, so a final lone byte is never decoded.
    while (i + 1 < region.size()) {
        const std::uint8_t head = region[i];
        // The pair C5 07 writes five pixels of value 7. A pixel of C0 or above cannot stand alone,
        // as it would read as a run head, so it comes as the value of a run. The head C0 has count
        // 0: it writes nothing but still uses up two bytes.
        if ((head & runHeadBits) == runHeadBits) {
            const std::size_t count = head & runCountMask;
            // Compared with the space left, not by adding to out: out never exceeds the area's
            // size, so the subtraction cannot wrap, and an oversized run is refused before any of
            // it is written.
            if (count > pixels.size() - out) return false;
            std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(out), count, region[i + 1]);
            out += count;
            i += 2;
        } else {
            if (out == pixels.size()) return false;
            pixels[out++] = head;
            i += 1;
        }
    }
    return true;
}

bool decodeRuns(ByteFile& file, std::span<std::uint8_t> block) {
    const auto bytes = readWholeFile(file);
    // An unreadable file gives false without touching the block, as the second operand is then not
    // evaluated.
    return bytes && decodeRuns(*bytes, block);
}

// The decoded picture has its top row first, while the positive height in the header promises
// bottom-up rows; this step makes the two agree. Calling it twice restores the first order.
void flipRows(std::span<std::uint8_t> block, std::uint32_t width, std::uint32_t height) {
    if (block.size() < blockPixelOffset) return;
    const std::span<std::uint8_t> pixels = block.subspan(blockPixelOffset);
    // The product is formed in 64 bits so that it cannot wrap. Sizes that do not fit the area
    // leave the block unchanged.
    if (width == 0 || std::uint64_t{width} * height > pixels.size()) return;
    // Whole rows at a time through one spare row: a sheet is hundreds of rows of hundreds of bytes.
    std::vector<std::uint8_t> spare(width);
    // Each pass swaps a pair of rows, so only half the height is walked: with 400 rows, row 0
    // changes with 399 and row 199 with 200. The middle row of an odd height stays in place.
    for (std::uint32_t r = 0; r < height / 2; ++r) {
        std::uint8_t* const top = pixels.data() + std::size_t{r} * width;
        std::uint8_t* const bottom = pixels.data() + std::size_t{height - 1 - r} * width;
        std::memcpy(spare.data(), top, width);
        std::memcpy(top, bottom, width);
        std::memcpy(bottom, spare.data(), width);
    }
}

namespace {

// Common end of both readColourTable forms. It returns before the first write when there is no
// palette or the block is too short, so a false result means an unchanged block.
bool writeColourTable(const std::optional<platform::PaletteEntries>& entries, std::span<std::uint8_t> block) {
    if (block.size() < blockPixelOffset || !entries) return false;
    for (std::size_t k = 0; k < entries->size(); ++k) {
        const platform::Rgb& colour = (*entries)[k];
        // Entries are four bytes each: entry 1 starts at 44 and entry 255 ends just before 1064,
        // where the pixels begin.
        const std::size_t at = blockColourTableOffset + 4 * k;
        block[at] = colour.blue;
        block[at + 1] = colour.green;
        block[at + 2] = colour.red;
        block[at + 3] = 0;
    }
    return true;
}

}  // namespace

bool readColourTable(std::span<const std::uint8_t> file, std::span<std::uint8_t> block) {
    return writeColourTable(readPaletteEntries(file), block);
}

bool readColourTable(ByteFile& file, std::span<std::uint8_t> block) {
    return writeColourTable(readPaletteEntries(file), block);
}

// The size is read first because the block is allocated to fit it. Decoding must come before the
// flip, which works on finished rows; the header and colour table lie outside the pixel area and
// are not moved by it.
std::optional<std::vector<std::uint8_t>> buildSheetBlock(std::span<const std::uint8_t> file) {
    if (file.size() < pcxMinimumSheetSize) return std::nullopt;
    // The header holds the last coordinate, not the count, hence the 1 added: 779 means 780
    // columns. The sum is made in 32 bits, so 65535 becomes 65536 and is refused by the size check
    // and does not wrap to 0.
    const SheetSize size{std::uint32_t{readLittle16(file.data() + pcxXmaxOffset)} + 1,
                         std::uint32_t{readLittle16(file.data() + pcxXmaxOffset + 2)} + 1};
    if (!supportedSize(size)) return std::nullopt;
    try {
        // For a 780 x 400 sheet this is 1064 + 312000 = 313064 bytes. The zero fill matters:
        // writeInfoHeader and decodeRuns both leave bytes they do not set.
        std::vector<std::uint8_t> block(blockPixelOffset + std::size_t{blockStride(size.width)} * size.height, 0);
        writeInfoHeader(block, size.width, size.height);
        if (!decodeRuns(file, block)) return std::nullopt;
        flipRows(block, size.width, size.height);
        if (!readColourTable(file, block)) return std::nullopt;
        return block;
    } catch (const std::bad_alloc&) {
        return std::nullopt;  // no memory for the block: as a missing file
    }
}

std::optional<std::vector<std::uint8_t>> buildSheetBlock(ByteFile& file) {
    if (!file.isOpen() || file.length() < pcxMinimumSheetSize) return std::nullopt;
    const auto bytes = readWholeFile(file);
    if (!bytes) return std::nullopt;
    return buildSheetBlock(*bytes);
}

platform::PaletteHandle loadPalette(const std::string& fileName) {
    ByteFile file = ByteFile::open(fileName, platform::FileAccess::Read);
    if (!file.isOpen()) return {};
    const auto entries = readPaletteEntries(file);
    // Closed before the result is tested, so success and failure both leave the file closed.
    file.close();
    if (!entries) return {};
    return platform::current().graphics->createPalette(*entries);
}

platform::BitmapHandle loadCardSheet(const std::string& fileName, platform::PaletteHandle palette) {
    ByteFile file = ByteFile::open(fileName, platform::FileAccess::Read);
    if (!file.isOpen()) return {};
    platform::Graphics& graphics = *platform::current().graphics;
    const platform::SurfaceHandle surface = graphics.windowSurface();
    platform::BitmapHandle bitmap;
    if (auto block = buildSheetBlock(file)) {
        // The palette has to be selected and realised before createBitmap, which makes the device
        // bitmap on this surface. The former palette goes back before the surface is released.
        const platform::PaletteHandle previous = graphics.selectPalette(surface, palette, false);
        graphics.realizePalette(surface);
        bitmap = graphics.createBitmap(surface, *block);
        graphics.selectPalette(surface, previous, false);
    }  // the block is freed here, before the surface goes back
    // Reached whether or not a block was built, so the surface taken above is given back on both
    // paths; the bitmap handle is then still empty if the sheet was refused.
    graphics.releaseWindowSurface(surface);
    file.close();
    return bitmap;
}

}  // namespace zarvik
