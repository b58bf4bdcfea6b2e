// The committed CARD.PCX and icons: file shape, decodable pixel data and a picture in every cell.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string resources = std::string(ZARVIK_SOURCE_DIR) + "/shell/resources/";

// A file that can't be opened gives an empty result and no error, so callers check the size before
// they index into it.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Low byte first, as both PCX and BMP store numbers: bytes 12 and 3 give 12 + 3 * 256 = 780.
// Neither reader checks bounds.
unsigned read16(const Bytes& b, std::size_t at) { return b[at] | unsigned(b[at + 1]) << 8; }
std::uint32_t read32(const Bytes& b, std::size_t at) { return read16(b, at) | std::uint32_t(read16(b, at + 2)) << 16; }

constexpr int sheetWidth = 780, sheetHeight = 400;
constexpr std::size_t pcxHeaderSize = 128, paletteSize = 768;

// Plain PCX run decoding of everything between the header and the palette marker.
// Returns false if a run head has no value byte after it.
bool decodeRuns(const Bytes& file, Bytes& out) {
    // The extra 1 is the marker byte before the palette. The subtraction is unsigned and would
    // wrap on a shorter file, so the caller checks the size first.
    const std::size_t end = file.size() - paletteSize - 1;
    for (std::size_t i = pcxHeaderSize; i < end;) {
        const std::uint8_t b = file[i];
        // The top two bits mark a run and the low six hold its length, at most 63: 197 then 7
        // appends five pixels of 7. A pixel value of 192 or more therefore can't stand alone and
        // needs a run, even of length 1.
        if (b >= 192) {
            if (i + 1 >= end) return false;
            out.insert(out.end(), b & 63, file[i + 1]);
            i += 2;
        } else {
            out.push_back(b);
            ++i;
        }
    }
    return true;
}

struct Cell {
    const char* what;
    int left, top, width, height;
};

// Faces fill four rows of 13 * 60 = 780 pixels, down to y = 320. The last row holds the backs up
// to x = 480, then the banner, and the joker ending at the right edge. That makes 52 + 8 + 1 + 1 =
// 62 cells.
std::vector<Cell> sheetCells() {
    std::vector<Cell> cells;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 13; ++rank) cells.push_back({"face", rank * 60, suit * 80, 60, 80});
    for (int back = 0; back < 8; ++back) cells.push_back({"back", back * 60, 320, 60, 80});
    cells.push_back({"banner", 480, 320, 214, 54});
    cells.push_back({"joker", 720, 320, 60, 80});
    return cells;
}

class CardSheet : public ::testing::Test {
protected:
    // Runs once before the suite's first test, and the tests only read the result. A missing or
    // short file leaves the pixels empty and the flag false, so each test must assert the size or
    // the flag before it indexes.
    static void SetUpTestSuite() {
        file_ = readFile(resources + "CARD.PCX");
        if (file_.size() > pcxHeaderSize + paletteSize + 1) decodedCleanly_ = decodeRuns(file_, pixels_);
    }

    // Copies row by row from a sheet stored without padding, so equal pictures give equal vectors
    // wherever their cells lie.
    static Bytes cellPixels(const Cell& c) {
        Bytes out;
        for (int y = c.top; y < c.top + c.height; ++y)
            for (int x = c.left; x < c.left + c.width; ++x) out.push_back(pixels_[std::size_t(y) * sheetWidth + x]);
        return out;
    }

    static inline Bytes file_;
    static inline Bytes pixels_;
    static inline bool decodedCleanly_ = false;
};

TEST_F(CardSheet, HeaderHasTheSupportedShape) {
    ASSERT_GT(file_.size(), pcxHeaderSize + paletteSize + 1) << "CARD.PCX missing or truncated";
    struct Field {
        const char* name;
        std::size_t offset;
        int width;
        unsigned expected;
    };
    // Offsets and widths are in bytes. Xmax and Ymax are inclusive, hence 779 and 399 for a sheet
    // of 780 by 400.
    const Field fields[] = {
        {"manufacturer", 0, 1, 10}, {"version", 1, 1, 5},   {"encoding", 2, 1, 1},
        {"bits per pixel", 3, 1, 8}, {"Xmin", 4, 2, 0},     {"Ymin", 6, 2, 0},
        {"Xmax", 8, 2, 779},        {"Ymax", 10, 2, 399},   {"planes", 65, 1, 1},
        {"bytes per line", 66, 2, 780}, {"palette info", 68, 2, 1},
    };
    for (const Field& f : fields) {
        const unsigned actual = f.width == 1 ? file_[f.offset] : read16(file_, f.offset);
        EXPECT_EQ(actual, f.expected) << f.name;
    }
    EXPECT_EQ(file_[file_.size() - paletteSize - 1], 12) << "palette marker";
}

TEST_F(CardSheet, RunsDecodeToExactlyTheWholeSheet) {
    ASSERT_TRUE(decodedCleanly_) << "a run head stands right before the palette marker";
    // Clean decoding alone doesn't prove the size: the total must be 312000 pixels, neither short
    // nor over.
    EXPECT_EQ(pixels_.size(), std::size_t(sheetWidth) * sheetHeight);
}

TEST_F(CardSheet, EveryCellHoldsAPicture) {
    ASSERT_EQ(pixels_.size(), std::size_t(sheetWidth) * sheetHeight);
    const std::vector<Cell> cells = sheetCells();
    ASSERT_EQ(cells.size(), 62u);
    for (const Cell& c : cells) {
        const Bytes p = cellPixels(c);
        // Counts distinct palette indexes, so a cell filled with a single value fails.
        EXPECT_GE(std::set<std::uint8_t>(p.begin(), p.end()).size(), 2u)
            << c.what << " at " << c.left << ", " << c.top << " is blank";
    }
}

TEST_F(CardSheet, NoTwoFacesOrBacksAreTheSamePicture) {
    ASSERT_EQ(pixels_.size(), std::size_t(sheetWidth) * sheetHeight);
    const std::vector<Cell> cells = sheetCells();
    std::set<Bytes> seen;
    // The banner can stay in this loop: its 214 * 54 pixels outnumber a card's 60 * 80, so it
    // can't equal one.
    for (const Cell& c : cells)
        EXPECT_TRUE(seen.insert(cellPixels(c)).second) << c.what << " at " << c.left << ", " << c.top << " repeats a cell";
}

TEST_F(CardSheet, CardCornersShowNeitherTableColour) {
    // A cell is copied as it is onto the green standard table and the navy casino table, so
    // a card's corners must belong to the card: the colour of its border, on every table.
    ASSERT_EQ(pixels_.size(), std::size_t(sheetWidth) * sheetHeight);
    const std::size_t palette = file_.size() - paletteSize;
    const auto colourAt = [&](int x, int y) {
        // Each palette entry is three bytes, red, green and blue, so pixel value 5 has its colour
        // 15 bytes into the palette.
        const std::size_t at = palette + 3 * std::size_t(pixels_[std::size_t(y) * sheetWidth + x]);
        return std::vector<int>{file_[at], file_[at + 1], file_[at + 2]};
    };
    const std::vector<int> green{0, 127, 0}, navy{0, 0, 127};
    for (const Cell& c : sheetCells()) {
        if (std::string(c.what) == "banner") continue;
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(c.left) + ", " + std::to_string(c.top));
        // The middle of the top edge stands for the border colour; for the face at left 60 that is
        // x = 90.
        const std::vector<int> border = colourAt(c.left + c.width / 2, c.top);
        // Checks a 2 by 2 block in each corner. All four pixels must avoid the table colours, but
        // only the outermost must match the border, as the inner ones may belong to the drawing.
        for (int dy : {0, 1}) {
            for (int dx : {0, 1}) {
                for (const auto& [x, y] : {std::pair{c.left + dx, c.top + dy}, std::pair{c.left + c.width - 1 - dx, c.top + dy},
                                           std::pair{c.left + dx, c.top + c.height - 1 - dy},
                                           std::pair{c.left + c.width - 1 - dx, c.top + c.height - 1 - dy}}) {
                    const std::vector<int> corner = colourAt(x, y);
                    EXPECT_NE(corner, green) << x << ", " << y;
                    EXPECT_NE(corner, navy) << x << ", " << y;
                    if (dx == 0 && dy == 0) {
                        EXPECT_EQ(corner, border) << "corner " << x << ", " << y;
                    }
                }
            }
        }
    }
}

TEST(Icons, EachIsA32By32FourBitBmp) {
    const char* names[] = {"program", "back0", "back1", "back2", "back3", "back4", "back5", "back6", "back7"};
    // File header, info header and 16 colours of four bytes: the pixels start at byte 118.
    constexpr std::uint32_t pixelOffset = 14 + 40 + 16 * 4;
    // Two pixels share a byte, and 16 bytes is already a multiple of four, so BMP's row padding
    // adds nothing.
    constexpr std::uint32_t rowBytes = 32 / 2;
    std::set<Bytes> pictures;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const Bytes bmp = readFile(resources + "icons/" + name + ".bmp");
        // At least 118 + 512 = 630 bytes, which covers every fixed offset read below. A failure
        // here ends the whole test, leaving later icons unchecked.
        ASSERT_GE(bmp.size(), std::size_t(pixelOffset + rowBytes * 32));
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(bmp[1], 'M');
        EXPECT_EQ(read32(bmp, 2), bmp.size()) << "file size field";
        EXPECT_EQ(read32(bmp, 10), pixelOffset) << "a 16-entry colour table right after the header";
        EXPECT_EQ(read32(bmp, 14), 40u) << "BITMAPINFOHEADER";
        EXPECT_EQ(read32(bmp, 18), 32u) << "width";
        EXPECT_EQ(read32(bmp, 22), 32u) << "height";
        EXPECT_EQ(read16(bmp, 26), 1u) << "planes";
        EXPECT_EQ(read16(bmp, 28), 4u) << "bits per pixel";
        EXPECT_EQ(read32(bmp, 30), 0u) << "compression";
        // Zero is BMP's way of saying the full table for the bit depth, here 16 colours.
        const std::uint32_t coloursUsed = read32(bmp, 46);
        EXPECT_TRUE(coloursUsed == 0 || coloursUsed == 16) << coloursUsed;
        // Only pixel indexes are compared, so two icons that differ just in their colour tables
        // count as the same picture.
        const Bytes pixels(bmp.begin() + pixelOffset, bmp.begin() + pixelOffset + rowBytes * 32);
        EXPECT_GE(std::set<std::uint8_t>(pixels.begin(), pixels.end()).size(), 2u) << "blank icon";
        EXPECT_TRUE(pictures.insert(pixels).second) << "same picture as another icon";
    }
}

}  // namespace
