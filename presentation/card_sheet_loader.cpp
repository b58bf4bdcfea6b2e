// Turns the card sheet PCX file into its logical palette and a device bitmap of the whole sheet.
#include "presentation/card_sheet_loader.h"

#include <algorithm>
#include <array>
#include <new>

#include "platform/platform.h"

namespace zarvik {

namespace {

using platform::ByteFile;

constexpr std::uint8_t runHeadBits = 0xC0;  // both top bits set: a run, not a pixel
constexpr std::uint8_t runCountMask = 0x3F;

std::uint16_t readLittle16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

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

std::optional<SheetSize> readSheetSize(ByteFile& file) {
    std::array<std::uint8_t, 4> bytes{};
    if (!file.seek(pcxXmaxOffset) || file.read(bytes) != bytes.size()) return std::nullopt;
    return SheetSize{std::uint32_t{readLittle16(bytes.data())} + 1, std::uint32_t{readLittle16(bytes.data() + 2)} + 1};
}

bool supportedSize(const SheetSize& size) {
    return size.width % 4 == 0 && size.width <= maximumSheetSide && size.height <= maximumSheetSide;
}

}  // namespace

std::optional<platform::PaletteEntries> readPaletteEntries(ByteFile& file) {
    const std::uint64_t size = file.length();
    if (size < pcxPaletteSize || !file.seek(size - pcxPaletteSize)) return std::nullopt;
    std::array<std::uint8_t, pcxPaletteSize> triples{};
    if (file.read(triples) != triples.size()) return std::nullopt;
    platform::PaletteEntries entries{};
    for (std::size_t k = 0; k < entries.size(); ++k) {
        entries[k] = platform::Rgb{triples[3 * k], triples[3 * k + 1], triples[3 * k + 2]};
    }
    return entries;
}

bool decodeRuns(ByteFile& file, std::span<std::uint8_t> block) {
    const std::uint64_t size = file.length();
    if (size < pcxMinimumSheetSize || block.size() < blockPixelOffset) return false;
    // The marker byte ends the region; it is only ever read as the value of a run.
    std::vector<std::uint8_t> region(size - pcxHeaderSize - pcxPaletteSize);
    if (!file.seek(pcxHeaderSize) || file.read(region) != region.size()) return false;

    const std::span<std::uint8_t> pixels = block.subspan(blockPixelOffset);
    std::size_t out = 0;
    std::size_t i = 0;
    // An item starts only while two bytes remain, so a final lone byte is never decoded.
    while (i + 1 < region.size()) {
        const std::uint8_t head = region[i];
        if ((head & runHeadBits) == runHeadBits) {
            const std::size_t count = head & runCountMask;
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

void flipRows(std::span<std::uint8_t> block, std::uint32_t width, std::uint32_t height) {
    if (block.size() < blockPixelOffset) return;
    const std::span<std::uint8_t> pixels = block.subspan(blockPixelOffset);
    if (std::uint64_t{width} * height > pixels.size()) return;
    for (std::uint32_t r = 0; r < height / 2; ++r) {
        const auto top = pixels.subspan(std::size_t{r} * width, width);
        const auto bottom = pixels.subspan(std::size_t{height - 1 - r} * width, width);
        std::swap_ranges(top.begin(), top.end(), bottom.begin());
    }
}

bool readColourTable(ByteFile& file, std::span<std::uint8_t> block) {
    if (block.size() < blockPixelOffset) return false;
    const auto entries = readPaletteEntries(file);
    if (!entries) return false;
    for (std::size_t k = 0; k < entries->size(); ++k) {
        const platform::Rgb& colour = (*entries)[k];
        const std::size_t at = blockColourTableOffset + 4 * k;
        block[at] = colour.blue;
        block[at + 1] = colour.green;
        block[at + 2] = colour.red;
        block[at + 3] = 0;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> buildSheetBlock(ByteFile& file) {
    if (!file.isOpen() || file.length() < pcxMinimumSheetSize) return std::nullopt;
    const auto size = readSheetSize(file);
    if (!size || !supportedSize(*size)) return std::nullopt;
    try {
        std::vector<std::uint8_t> block(blockPixelOffset + std::size_t{blockStride(size->width)} * size->height, 0);
        writeInfoHeader(block, size->width, size->height);
        if (!decodeRuns(file, block)) return std::nullopt;
        flipRows(block, size->width, size->height);
        if (!readColourTable(file, block)) return std::nullopt;
        return block;
    } catch (const std::bad_alloc&) {
        return std::nullopt;  // no memory for the block or the compressed data: as a missing file
    }
}

platform::PaletteHandle loadPalette(const std::string& fileName) {
    ByteFile file = ByteFile::open(fileName, platform::FileAccess::Read);
    if (!file.isOpen()) return {};
    const auto entries = readPaletteEntries(file);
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
        const platform::PaletteHandle previous = graphics.selectPalette(surface, palette, false);
        graphics.realizePalette(surface);
        bitmap = graphics.createBitmap(surface, *block);
        graphics.selectPalette(surface, previous, false);
    }  // the block is freed here, before the surface goes back
    graphics.releaseWindowSurface(surface);
    file.close();
    return bitmap;
}

}  // namespace zarvik
