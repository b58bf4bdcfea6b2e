// Fuzzes the card sheet reader: any file must give a well-formed block or none, and never
// read or write outside the file, the buffer or the block.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/byte_file.h"
#include "presentation/card_sheet_loader.h"

namespace {

std::string inputPath;

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "pcx_fuzzer: %s\n", what);
        std::abort();
    }
}

std::uint32_t little32(const std::vector<std::uint8_t>& block, std::size_t at) {
    return block[at] | (block[at + 1] << 8) | (block[at + 2] << 16) | (std::uint32_t{block[at + 3]} << 24);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string folder = (std::filesystem::temp_directory_path() / "zarvik-pcx-fuzz-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) std::abort();
    inputPath = folder + "/CARD.PCX";
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(inputPath).parent_path(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* out = std::fopen(inputPath.c_str(), "wb");
    if (out == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
    std::fclose(out);

    using zarvik::platform::ByteFile;
    using zarvik::platform::FileAccess;
    ByteFile file = ByteFile::open(inputPath, FileAccess::Read);
    check(file.isOpen(), "input file did not open");

    const auto entries = zarvik::readPaletteEntries(file);
    check(entries.has_value() == (size >= zarvik::pcxPaletteSize), "palette read does not follow the file length");

    const auto block = zarvik::buildSheetBlock(file);
    if (block) {
        check(size >= zarvik::pcxMinimumSheetSize, "block from a file shorter than header, marker and palette");
        const std::uint32_t width = little32(*block, 4);
        const std::uint32_t height = little32(*block, 8);
        check(width % 4 == 0 && width <= zarvik::maximumSheetSide && height <= zarvik::maximumSheetSide,
              "block of an unsupported size");
        check(block->size() == zarvik::blockPixelOffset + std::size_t{zarvik::blockStride(width)} * height,
              "block length does not match its header");
        const std::size_t last = zarvik::blockColourTableOffset + 4 * 255;
        check((*block)[last] == (*entries)[255].blue && (*block)[last + 2] == (*entries)[255].red,
              "colour table differs from the palette");
    }
    return 0;
}
