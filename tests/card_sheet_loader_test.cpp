// Card sheet loader: decoding, flipping and colour table of tiny PCX files, the refusals,
// and the order of the platform calls around them.
#include "presentation/card_sheet_loader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace zarvik {
namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::ByteFile;

// Tests write small PCX files to the working directory and read them back through the loader, so
// file access, decoding and block layout are checked together. Expected pixels are written out by
// hand, and expected colours follow from the palette helper that also fills the files. The
// decoding, layout and refusal tests call the block builder directly. The last group installs a
// recording graphics object as the platform and calls the two interface functions; its log is text
// that includes handle values, so both the order of calls and the handles passed can be compared.
constexpr std::uint8_t paletteMarker = 12;

// Every channel differs between entries and from the other channels, so a swapped
// channel or a shifted offset shows.
Bytes distinctPalette() {
    Bytes triples;
    for (int k = 0; k < 256; ++k) {
        triples.push_back(static_cast<std::uint8_t>(k));
        triples.push_back(static_cast<std::uint8_t>(255 - k));
        triples.push_back(static_cast<std::uint8_t>(k ^ 0x5A));
    }
    return triples;
}

// The stream closes when the function returns, so a reader opened afterwards sees all the bytes,
// and an existing file of that name is replaced. Binary mode matters on Windows: the first header
// byte is 10, which text mode would expand to 13, 10 and so shift every later offset.
void writeFile(const std::string& name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Header with Xmax and Ymax, the data bytes, the marker and the palette.
Bytes pcxBytes(std::uint16_t xmax, std::uint16_t ymax, const Bytes& data) {
    // Starting from zeros leaves Xmin and Ymin at 0, so the width is Xmax + 1 and the height Ymax
    // + 1. With no data the file is 128 + 1 + 768 = 897 bytes long.
    Bytes bytes(128, 0);
    bytes[0] = 10;  // manufacturer, version, encoding, bits per pixel: as a real sheet has them
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = 8;
    // The limits are stored low byte first: Xmax 4099 is 0x1003, so byte 8 gets 0x03 and byte 9
    // gets 0x10.
    bytes[8] = static_cast<std::uint8_t>(xmax);
    bytes[9] = static_cast<std::uint8_t>(xmax >> 8);
    bytes[10] = static_cast<std::uint8_t>(ymax);
    bytes[11] = static_cast<std::uint8_t>(ymax >> 8);
    bytes.insert(bytes.end(), data.begin(), data.end());
    bytes.push_back(paletteMarker);
    const Bytes palette = distinctPalette();
    bytes.insert(bytes.end(), palette.begin(), palette.end());
    return bytes;
}

// Takes sizes but stores the last column and row, so both sizes must be at least 1: a width of 4
// is stored as Xmax 3. The refusal cases pass their limits to pcxBytes themselves.
void writePcx(const std::string& name, std::uint32_t width, std::uint32_t height, const Bytes& data) {
    writeFile(name, pcxBytes(static_cast<std::uint16_t>(width - 1), static_cast<std::uint16_t>(height - 1), data));
}

// Opens the file afresh, so the block comes from what is on disk and not from the bytes the test
// holds. A refused file comes back as an empty optional.
std::optional<Bytes> blockOf(const std::string& name) {
    ByteFile file = ByteFile::open(name, platform::FileAccess::Read);
    return buildSheetBlock(file);
}

Bytes pixelArea(const Bytes& block) { return Bytes(block.begin() + blockPixelOffset, block.end()); }

// The top byte is widened to unsigned before its shift, because a byte of 0x80 or more moved up by
// 24 does not fit a signed int. The lower three shifts stay in range.
std::uint32_t little32(const Bytes& block, std::size_t at) {
    return block[at] | (block[at + 1] << 8) | (block[at + 2] << 16) | (std::uint32_t{block[at + 3]} << 24);
}

Bytes repeated(std::size_t count, std::uint8_t value) { return Bytes(count, value); }

Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// --- Decoding and flipping --------------------------------------------------------

struct DecodeCase {
    // Becomes part of the test's name through the generator at the end of the suite, so it may
    // hold only letters, digits and underscores and must be unique within the suite.
    const char* name;
    std::uint32_t width;
    std::uint32_t height;
    Bytes data;
    // It must hold width times height bytes. Pixels the data does not reach are expected as 0:
    // four literals in a 4 by 2 picture fill the top row, so the block starts with four zeros.
    Bytes pixels;  // the block's pixel area: bottom row of the picture first
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name on failure
// instead of the raw bytes of the struct.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, PixelAreaHoldsTheDecodedPictureBottomUp) {
    const DecodeCase& c = GetParam();
    writePcx("CARD.PCX", c.width, c.height, c.data);
    const auto block = blockOf("CARD.PCX");
    // Stops the test on a refusal, since the next line dereferences the optional.
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(pixelArea(*block), c.pixels);
}

// A byte of 192 or more is a run head whose low six bits are the count, and the next byte is the
// value. So 0xC6, 3 gives six pixels of 3, and 1, 2 complete the 4 by 2 picture: rows 3 3 3 3 and
// 3 3 1 2, stored with the second row first. Head 192 has count 0 and still uses up its value, and
// 255 has count 63. A pixel of 192 or more therefore needs a run of one, as in 193, 200.
INSTANTIATE_TEST_SUITE_P(
    Runs, DecodeTest,
    ::testing::Values(
        // Data ending on an item boundary leaves the marker as a lone last byte.
        DecodeCase{"MarkerNotDecodedAfterLiterals", 4, 2, {1, 2, 3, 4}, {0, 0, 0, 0, 1, 2, 3, 4}},
        // A run head as the last data byte takes the marker as its value.
        DecodeCase{"RunHeadBeforeMarkerTakesTheMarker", 4, 1, {0xC2}, {12, 12, 0, 0}},
        DecodeCase{"EmptyRunConsumesItsValueByte", 4, 1, {192, 7, 5}, {5, 0, 0, 0}},
        DecodeCase{"Head255WritesSixtyThreePixels", 64, 1, {255, 9, 1}, concat(repeated(63, 9), {1})},
        DecodeCase{"HighValuesOnlyAsRunsOfOne", 4, 1, {193, 200, 193, 255}, {200, 255, 0, 0}},
        DecodeCase{"RunFillingTheAreaExactly", 4, 1, {0xC4, 7}, {7, 7, 7, 7}},
        DecodeCase{"RunCrossesIntoTheNextRow", 4, 2, {0xC6, 3, 1, 2}, {3, 3, 1, 2, 3, 3, 3, 3}},
        DecodeCase{"OddHeightKeepsTheMiddleRow", 4, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                   {9, 10, 11, 12, 5, 6, 7, 8, 1, 2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlipRows, SwapsRowsOfWidthBytesInsideThePixelArea) {
    // The area is 12 bytes but a 4 by 2 picture covers only 8, so the last four keep 0xEE unless
    // the flip runs past the picture. The same filler in front of the area shows a write that
    // starts too early.
    Bytes block(blockPixelOffset + 12, 0xEE);
    for (std::size_t k = 0; k < 8; ++k) block[blockPixelOffset + k] = static_cast<std::uint8_t>(k);
    flipRows(block, 4, 2);
    EXPECT_EQ(pixelArea(block), (Bytes{4, 5, 6, 7, 0, 1, 2, 3, 0xEE, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(block[blockPixelOffset - 1], 0xEE);  // colour table untouched
}

// --- Block layout -----------------------------------------------------------------

TEST(SheetBlock, InformationHeaderDescribesABottomUpEightBitPicture) {
    // No data bytes at all: the block must still have its full size, which comes from the header's
    // limits and not from how much was decoded.
    writePcx("CARD.PCX", 8, 3, {});
    const auto block = blockOf("CARD.PCX");
    ASSERT_TRUE(block.has_value());
    // 1064 is the 40-byte header plus 256 colour entries of 4 bytes; one byte per pixel follows,
    // with no row padding because widths are multiples of four.
    ASSERT_EQ(block->size(), 1064u + 8 * 3);
    EXPECT_EQ(little32(*block, 0), 40u);
    EXPECT_EQ(little32(*block, 4), 8u);
    // A positive height is what marks the rows as bottom-up in a Windows bitmap header; a negative
    // one would mean top-down.
    EXPECT_EQ(little32(*block, 8), 3u);
    EXPECT_EQ(little32(*block, 12), 1u | (8u << 16));  // planes 1, 8 bits per pixel
    // The six remaining fields, at offsets 16 to 36. Zero there means uncompressed, and a zero
    // count of used colours means the full table of 256.
    for (std::size_t at = 16; at < 40; at += 4) EXPECT_EQ(little32(*block, at), 0u) << "field at " << at;
}

TEST(SheetBlock, ColourTableHoldsThePaletteAsBlueGreenRedZero) {
    writePcx("CARD.PCX", 4, 1, {1, 2, 3, 4});
    const auto block = blockOf("CARD.PCX");
    ASSERT_TRUE(block.has_value());
    const Bytes palette = distinctPalette();
    for (std::size_t k : {std::size_t{0}, std::size_t{1}, std::size_t{255}}) {
        // Entry 1 has red 1, green 254 and blue 0x5B, so offset 44 must hold 0x5B, 254, 1, 0.
        // Entry 255 starts at 1060 and ends just before the pixels at 1064.
        const std::size_t at = 40 + 4 * k;
        EXPECT_EQ((Bytes{(*block)[at], (*block)[at + 1], (*block)[at + 2], (*block)[at + 3]}),
                  (Bytes{palette[3 * k + 2], palette[3 * k + 1], palette[3 * k], 0}))
            << "entry " << k;
    }
}

// --- Refusals and the limits of the supported shape ----------------------------------

struct ShapeCase {
    const char* name;
    Bytes file;
    bool accepted;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, FileIsLoadedOnlyInsideTheSupportedShape) {
    writeFile("CARD.PCX", GetParam().file);
    EXPECT_EQ(blockOf("CARD.PCX").has_value(), GetParam().accepted);
}

// Takes its own copy, so the caller's bytes stay whole. A length above the current size would pad
// with zeros instead of cutting.
Bytes truncated(Bytes bytes, std::size_t length) {
    bytes.resize(length);
    return bytes;
}

// Sizes are the limits plus one, and each width but the first is a multiple of four, so
// WidthOverTheLimit (4100) fails on the limit alone. The largest header gives 65536 by 65536,
// whose product is 0 in 32 bits, so a size check on the product alone could miss it. For a 4 by 1
// picture, 1 followed by a run of four makes five pixels, one too many. The cut to 896 bytes is
// one below the smallest complete file, and the next case sits exactly on that minimum.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(ShapeCase{"WidthNotAMultipleOfFour", pcxBytes(4, 0, {}), false},
                      ShapeCase{"WidthOverTheLimit", pcxBytes(4099, 0, {}), false},
                      ShapeCase{"HeightOverTheLimit", pcxBytes(3, 4096, {}), false},
                      ShapeCase{"LargestHeaderInASmallFile", pcxBytes(65535, 65535, {}), false},
                      ShapeCase{"LiteralPastTheArea", pcxBytes(3, 0, {1, 2, 3, 4, 5}), false},
                      ShapeCase{"RunPastTheArea", pcxBytes(3, 0, {1, 0xC4, 7}), false},
                      ShapeCase{"ShorterThanHeaderMarkerAndPalette", truncated(pcxBytes(3, 0, {}), 896), false},
                      ShapeCase{"HeaderMarkerAndPaletteOnly", pcxBytes(3, 0, {}), true},
                      ShapeCase{"WidestSheet", pcxBytes(4095, 0, {}), true},
                      ShapeCase{"TallestSheet", pcxBytes(3, 4095, {}), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SheetBlock, CommittedCardSheetLoadsAtItsFullSize) {
    // The macro must expand to a string literal, since it is joined to the path by literal
    // concatenation. The absolute path keeps this file apart from the CARD.PCX that other tests
    // write.
    ByteFile file = ByteFile::open(ZARVIK_SOURCE_DIR "/shell/resources/CARD.PCX", platform::FileAccess::Read);
    ASSERT_TRUE(file.isOpen());
    const auto block = buildSheetBlock(file);
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(little32(*block, 4), 780u);
    EXPECT_EQ(little32(*block, 8), 400u);
    EXPECT_EQ(block->size(), 1064u + 780 * 400);
}

TEST(SheetBlock, MissingFileGivesNone) {
    // Needs a working directory without a CARD.PCX, as nothing is written first.
    ByteFile file = ByteFile::open("CARD.PCX", platform::FileAccess::Read);
    EXPECT_FALSE(buildSheetBlock(file).has_value());
}

// --- Palette entries -----------------------------------------------------------------

TEST(PaletteEntries, EntryZeroIsTheFirstTripleOfTheLastSevenHundredSixtyEightBytes) {
    // The file is 128 + 2 + 1 + 768 = 899 bytes, so the palette starts at offset 131, right after
    // the marker. An offset wrong by one would give a different first triple.
    writePcx("CARD.PCX", 4, 1, {0xC4, 99});
    ByteFile file = ByteFile::open("CARD.PCX", platform::FileAccess::Read);
    const auto entries = readPaletteEntries(file);
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ((*entries)[0], (platform::Rgb{0, 255, 0x5A}));
    EXPECT_EQ((*entries)[255], (platform::Rgb{255, 0, 255 ^ 0x5A}));
}

// --- The two interface functions, through a graphics fake ------------------------------

// Records the calls the loader makes, as text, and keeps the block it is given.
class FakeGraphics final : public platform::Graphics {
public:
    std::vector<std::string> calls;
    Bytes block;
    platform::PaletteEntries entries{};
    // The handle values differ from each other and from surface 7, so a handle passed in the wrong
    // place shows up in the log or the result.
    platform::BitmapHandle bitmapToMake{41};
    platform::PaletteHandle paletteToMake{51};
    platform::PaletteHandle selectedPalette{61};  // the window surface's own palette

    using S = platform::SurfaceHandle;
    S windowSurface() override {
        note("windowSurface");
        return S{7};
    }
    void releaseWindowSurface(S s) override { note("releaseWindowSurface " + std::to_string(s.value)); }
    S createCompatibleSurface(S) override { return note("createCompatibleSurface"); }
    void deleteSurface(S) override { note("deleteSurface"); }
    platform::PaletteHandle createPalette(const platform::PaletteEntries& e) override {
        note("createPalette");
        entries = e;
        return paletteToMake;
    }
    platform::BitmapHandle createBitmap(S s, std::span<const std::uint8_t> b) override {
        note("createBitmap " + std::to_string(s.value));
        block.assign(b.begin(), b.end());
        return bitmapToMake;
    }
    platform::BrushHandle createSolidBrush(platform::Rgb) override { return note("createSolidBrush"); }
    platform::FontHandle createFont(const platform::FontSpec&) override { return note("createFont"); }
    platform::FontHandle stockFixedFont() override { return note("stockFixedFont"); }
    platform::FontHandle createInterfaceFont(const platform::InterfaceFontSpec&) override {
        return note("createInterfaceFont");
    }
    platform::FontMetrics fontMetrics(platform::FontHandle) override { return {}; }
    int textWidth(platform::FontHandle, std::string_view) override { return 0; }
    void deleteBitmap(platform::BitmapHandle) override { note("deleteBitmap"); }
    void deletePalette(platform::PaletteHandle) override { note("deletePalette"); }
    void deleteBrush(platform::BrushHandle) override { note("deleteBrush"); }
    void deleteFont(platform::FontHandle) override { note("deleteFont"); }
    platform::BitmapHandle selectBitmap(S, platform::BitmapHandle) override { return note("selectBitmap"); }
    platform::FontHandle selectFont(S, platform::FontHandle) override { return note("selectFont"); }
    platform::PaletteHandle selectPalette(S s, platform::PaletteHandle p, bool background) override {
        note("selectPalette " + std::to_string(s.value) + " " + std::to_string(p.value) +
             (background ? " background" : " foreground"));
        // Hands back the palette that was selected before, as the Windows call does. The first
        // selection thus returns 61, and the loader has to pass that value on to restore it.
        return std::exchange(selectedPalette, p);
    }
    void realizePalette(S s) override { note("realizePalette " + std::to_string(s.value)); }
    void setTextColor(S, platform::Rgb) override { note("setTextColor"); }
    void setBackgroundColor(S, platform::Rgb) override { note("setBackgroundColor"); }
    void setBackgroundMode(S, platform::BackgroundMode) override { note("setBackgroundMode"); }
    void textOut(S, int, int, std::string_view) override { note("textOut"); }
    void drawTextCentered(S, const platform::Rect&, std::string_view) override { note("drawTextCentered"); }
    void fillRect(S, const platform::Rect&, platform::BrushHandle) override { note("fillRect"); }
    void moveTo(S, int, int) override { note("moveTo"); }
    void lineTo(S, int, int) override { note("lineTo"); }
    void bitBlt(S, int, int, int, int, S, int, int) override { note("bitBlt"); }
    void stretchBlt(S, const platform::Rect&, S, const platform::Rect&) override { note("stretchBlt"); }

private:
    // Converts to whichever empty handle the call returns.
    struct NoObject {
        // A template conversion lets one return type serve the bitmap, brush, font, palette and
        // surface calls, so their bodies can be a single return of note.
        template <typename Handle>
        operator Handle() const {
            return Handle{};
        }
    };
    NoObject note(std::string call) {
        calls.push_back(std::move(call));
        return {};
    }
};

class LoaderInterface : public ::testing::Test {
protected:
    FakeGraphics graphics;
    // Only the graphics pointer is set. GoogleTest builds a new fixture for each test, so the log
    // starts empty and the selected palette is 61 again.
    void SetUp() override { platform::install(platform::Platform{.graphics = &graphics}); }
    // Drops the pointer to the fixture's member before that member is destroyed.
    void TearDown() override { platform::install(platform::Platform{}); }
};

TEST_F(LoaderInterface, CardSheetIsMadeWithThePaletteRealisedAndTheOldOnePutBack) {
    writePcx("CARD.PCX", 4, 2, {1, 2, 3, 4, 0xC4, 9});
    // Built without the graphics object, so it adds nothing to the log compared below.
    const auto expected = blockOf("CARD.PCX");
    ASSERT_TRUE(expected.has_value());

    const platform::BitmapHandle bitmap = loadCardSheet("CARD.PCX", platform::PaletteHandle{51});

    EXPECT_EQ(bitmap, graphics.bitmapToMake);
    // The palette must be selected and realised before the bitmap is made, and the old one put
    // back while the surface is still held.
    EXPECT_EQ(graphics.calls, (std::vector<std::string>{"windowSurface", "selectPalette 7 51 foreground",
                                                        "realizePalette 7", "createBitmap 7",
                                                        "selectPalette 7 61 foreground", "releaseWindowSurface 7"}));
    EXPECT_EQ(graphics.block, *expected);
}

TEST_F(LoaderInterface, BitmapThatCannotBeMadeGivesNoneAfterTheSameCleanUp) {
    writePcx("CARD.PCX", 4, 1, {1, 2, 3, 4});
    // An empty handle stands for a failed creation. The palette is already selected by then, so
    // the restore and the release must still happen, in that order.
    graphics.bitmapToMake = {};
    EXPECT_FALSE(loadCardSheet("CARD.PCX", platform::PaletteHandle{51}));
    ASSERT_FALSE(graphics.calls.empty());
    EXPECT_EQ(graphics.calls.back(), "releaseWindowSurface 7");
    EXPECT_EQ(graphics.calls[graphics.calls.size() - 2], "selectPalette 7 61 foreground");
}

TEST_F(LoaderInterface, RefusedSheetReleasesTheSurfaceAndMakesNoBitmap) {
    writePcx("CARD.PCX", 4, 1, {1, 2, 3, 4, 5});
    EXPECT_FALSE(loadCardSheet("CARD.PCX", platform::PaletteHandle{51}));
    // Five literals overflow the four-pixel picture. The exact log shows that the palette was not
    // selected, so there is nothing to restore, only the surface to give back.
    EXPECT_EQ(graphics.calls, (std::vector<std::string>{"windowSurface", "releaseWindowSurface 7"}));
}

TEST_F(LoaderInterface, MissingFileGivesNoneWithoutTouchingThePlatform) {
    EXPECT_FALSE(loadPalette("CARD.PCX"));
    EXPECT_FALSE(loadCardSheet("CARD.PCX", platform::PaletteHandle{51}));
    // Covers both calls above: the missing file has to be noticed before the surface is asked for.
    EXPECT_TRUE(graphics.calls.empty());
}

TEST_F(LoaderInterface, PaletteComesFromTheLastSevenHundredSixtyEightBytes) {
    writePcx("CARD.PCX", 4, 1, {1, 2, 3, 4});
    EXPECT_EQ(loadPalette("CARD.PCX"), graphics.paletteToMake);
    EXPECT_EQ(graphics.entries[0], (platform::Rgb{0, 255, 0x5A}));
    EXPECT_EQ(graphics.entries[128], (platform::Rgb{128, 127, 128 ^ 0x5A}));
}

TEST_F(LoaderInterface, PaletteNeedsSevenHundredSixtyEightBytes) {
    const Bytes palette = distinctPalette();
    writeFile("EXACT.PCX", palette);
    // Dropping the first byte leaves 767, one too few. The other file is the palette alone,
    // without header or marker, which is enough for this function.
    writeFile("SHORT.PCX", Bytes(palette.begin() + 1, palette.end()));
    EXPECT_TRUE(loadPalette("EXACT.PCX"));
    EXPECT_EQ(graphics.entries[0], (platform::Rgb{0, 255, 0x5A}));
    EXPECT_FALSE(loadPalette("SHORT.PCX"));
    // The single entry comes from the exact file; the short one must be refused before a palette
    // is created.
    EXPECT_EQ(graphics.calls, (std::vector<std::string>{"createPalette"}));
}

}  // namespace
}  // namespace zarvik
