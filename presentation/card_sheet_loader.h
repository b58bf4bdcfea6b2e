// Turns the card sheet PCX file into its logical palette and a device bitmap of the whole sheet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/byte_file.h"
#include "platform/graphics.h"

namespace zarvik {

// The one PCX shape the loader reads: a 128-byte header, run-length pixel data, the
// palette marker byte, then 256 red, green, blue triples.
inline constexpr std::uint64_t pcxHeaderSize = 128;
inline constexpr std::uint64_t pcxXmaxOffset = 8;  // Xmax, then Ymax, 16-bit little-endian
inline constexpr std::uint64_t pcxPaletteSize = 256 * 3;
inline constexpr std::uint64_t pcxMinimumSheetSize = pcxHeaderSize + 1 + pcxPaletteSize;  // marker only
// Keeps a forged header in a small file from asking for gigabytes; the real sheet is 780 x 400.
inline constexpr std::uint32_t maximumSheetSide = 4096;

// The device-independent bitmap block: information header, colour table, pixel area.
inline constexpr std::size_t blockInfoHeaderSize = 40;
inline constexpr std::size_t blockColourTableEntries = 256;
inline constexpr std::size_t blockColourTableOffset = blockInfoHeaderSize;
inline constexpr std::size_t blockPixelOffset = blockColourTableOffset + blockColourTableEntries * 4;  // 1064

inline constexpr std::uint32_t blockStride(std::uint32_t width) { return (width + 3) & ~std::uint32_t{3}; }

// Each step reads either an open file or the whole file's bytes in memory; the file forms
// read the bytes and give the same result.

// The 256 triples of the file's last 768 bytes; none when the file is shorter or unreadable.
std::optional<platform::PaletteEntries> readPaletteEntries(std::span<const std::uint8_t> file);
std::optional<platform::PaletteEntries> readPaletteEntries(platform::ByteFile& file);

// The complete bitmap block of a sheet file: header, decoded and flipped pixels, colour
// table. None when the file is closed or outside the supported shape.
std::optional<std::vector<std::uint8_t>> buildSheetBlock(std::span<const std::uint8_t> file);
std::optional<std::vector<std::uint8_t>> buildSheetBlock(platform::ByteFile& file);

// Decodes the compressed region into the block's pixel area as one continuous stream.
// False when the decoded data would not fit the area, or the region cannot be read.
bool decodeRuns(std::span<const std::uint8_t> file, std::span<std::uint8_t> block);
bool decodeRuns(platform::ByteFile& file, std::span<std::uint8_t> block);
// Reverses the order of the height rows of width bytes in the pixel area, so the picture's
// bottom row comes first.
void flipRows(std::span<std::uint8_t> block, std::uint32_t width, std::uint32_t height);
// Fills the block's colour table with the file's palette as blue, green, red, 0.
bool readColourTable(std::span<const std::uint8_t> file, std::span<std::uint8_t> block);
bool readColourTable(platform::ByteFile& file, std::span<std::uint8_t> block);

// The sheet's logical palette; an empty handle when the file is missing or too short.
platform::PaletteHandle loadPalette(const std::string& fileName);
// The device bitmap of the whole sheet, made on the main window's surface with `palette`
// realised; an empty handle when the file is missing, refused, or the bitmap is not made.
platform::BitmapHandle loadCardSheet(const std::string& fileName, platform::PaletteHandle palette);

}  // namespace zarvik
