// Pixel tests of the Qt drawing surface: blits, bitmap blocks, text boxes, lines and selection.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/qt_font_fit.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_graphics.h"
#include "tests/qt_gui_application.h"

namespace zarvik::platform {
namespace {

// White is what the drawing tests expect of a back buffer nothing has touched: several compare
// against it without filling first. Black is the line and text colour they expect when none has
// been set. Both carry full alpha, because QImage::pixel returns alpha along with the colour.
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kBlack = 0xff000000;
constexpr Rgb kGreen{0, 127, 0};
constexpr Rgb kNavy{0, 0, 127};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kYellow{255, 255, 0};
// Asks for a cell 20 pixels high and an average character 10 wide, in bold upright Swiss. The text
// tests give it both to the surface and to QtFont::fromSpec, so the expected boxes come from the
// metrics of the same request.
constexpr FontSpec kSmallFont{20, 10, 700, false, FontFamily::Swiss};

// qRgb sets alpha to 255, so the result can be compared directly with a pixel read from the back
// buffer.
QRgb q(Rgb colour) { return qRgb(colour.red, colour.green, colour.blue); }

// The colour of palette index i in the test blocks: every index distinct.
Rgb paletteColour(int index) {
    // Red alone keeps the indices distinct; blue wraps at 256, so index 40 gives (40, 215, 24).
    // Red and green always add up to 255, so no entry is white or black, and a copied pixel always
    // stands out from the white back buffer.
    return Rgb{static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(255 - index),
               static_cast<std::uint8_t>(index * 7)};
}

// A bitmap block as the card sheet loader makes it; `indexAt(x, y)` is the picture's top-down index.
template <typename IndexAt>
std::vector<std::uint8_t> bitmapBlock(int width, int height, IndexAt indexAt) {
    // Rows are padded to a multiple of four bytes: width 5 takes 8 bytes, width 130 takes 132, and
    // width 40 needs no padding.
    const int stride = (width + 3) & ~3;
    // The pixels start at 1064, after a 40-byte header and 256 colour entries of four bytes each.
    // The zero fill also supplies the header fields not written below, among them compression at
    // 16 and colours used at 32.
    std::vector<std::uint8_t> block(1064 + static_cast<std::size_t>(stride) * height, 0);
    // Writes the value low byte first whatever the byte order of the machine, as the bitmap header
    // requires.
    const auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) block[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    put32(0, 40);
    put32(4, static_cast<std::uint32_t>(width));
    // A positive height means the rows are stored bottom-up; the refusal test turns it negative to
    // describe a top-down bitmap.
    put32(8, static_cast<std::uint32_t>(height));
    // One plane and eight bits per pixel. Both fields are 16 bits wide, and their high bytes stay
    // zero from the fill.
    block[12] = 1;
    block[14] = 8;
    for (int k = 0; k < 256; ++k) {
        const Rgb colour = paletteColour(k);
        // Colour entries are stored blue, green, red; the fourth byte stays zero.
        block[40 + 4 * k] = colour.blue;
        block[41 + 4 * k] = colour.green;
        block[42 + 4 * k] = colour.red;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The picture's top row goes last in the block. In a 5 by 3 bitmap, row 0 is stored as
            // row 2 and starts at 1064 + 2 * 8 = 1080.
            block[1064 + static_cast<std::size_t>(height - 1 - y) * stride + x] = indexAt(x, y);
        }
    }
    // Padding bytes that must never show.
    for (int y = 0; y < height; ++y) {
        // Index 255 is outside the range of patternIndex, so padding read as picture would show a
        // colour that the pattern cannot produce.
        for (int x = width; x < stride; ++x) block[1064 + static_cast<std::size_t>(y) * stride + x] = 255;
    }
    return block;
}

// Yields 0 to 250. A step right adds 31 and a step down adds 17, modulo 251, so neighbouring
// pixels always differ and a copy shifted by one pixel fails the comparison. For example, (60, 80)
// gives 3220 % 251 = 208.
std::uint8_t patternIndex(int x, int y) { return static_cast<std::uint8_t>((x * 31 + y * 17) % 251); }

// The bounding box of pixels that differ from `background`.
QRect changedArea(const QImage& image, QRgb background) {
    // Starts as a null rectangle, which a union ignores, so the first differing pixel sets the box
    // by itself. If nothing differs, the result stays equal to QRect(), which the stale handle
    // test relies on.
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// QRect's right() and bottom() are the last column and row inside it, hence the inclusive loops.
// The area must lie within the image, since pixel() has no valid answer outside it; an empty area
// counts zero.
int countColour(const QImage& image, const QRect& area, QRgb colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) count += image.pixel(x, y) == colour;
    }
    return count;
}

// Gives each test its own 640 by 480 drawing surface, so selected fonts, colours, background mode
// and the current line position cannot leak from one test into the next. Tests draw through the
// window handle and read the outcome from the back buffer.
class QtGraphicsTest : public ::testing::Test {
protected:
    // Qt's font classes need a QGuiApplication, so it must exist before the first test builds a
    // font. The helper returns at once if one is already there.
    static void SetUpTestSuite() { zarvik::test::guiApplication(); }

    void SetUp() override {
        graphics.emplace(QSize(640, 480));
        window = graphics->windowSurface();
        white = graphics->createSolidBrush(Rgb{255, 255, 255});
    }

    // A memory surface holding a bitmap made from `block`.
    SurfaceHandle sheetSurface(const std::vector<std::uint8_t>& block) {
        // A refused block is recorded as a failure here, but the helper still returns a surface,
        // so the calling test goes on and may report follow-on failures. The stock bitmap that
        // selectBitmap hands back is dropped, because these surfaces are never restored.
        const BitmapHandle bitmap = graphics->createBitmap(window, block);
        EXPECT_TRUE(bitmap);
        const SurfaceHandle surface = graphics->createCompatibleSurface(window);
        graphics->selectBitmap(surface, bitmap);
        return surface;
    }

    void fill(const Rect& rect, Rgb colour) {
        // The brush lives for a single fill, so repeated calls do not pile up handles in the
        // surface.
        const BrushHandle brush = graphics->createSolidBrush(colour);
        graphics->fillRect(window, rect, brush);
        graphics->deleteBrush(brush);
    }

    // This is a reference to the live picture, so later drawing shows through it. A test that
    // needs an earlier state must take a copy() first.
    const QImage& pixels() { return graphics->backBuffer(); }

    std::optional<QtGraphics> graphics;
    SurfaceHandle window;
    BrushHandle white;
};

// --- Blits ------------------------------------------------------------------------

TEST_F(QtGraphicsTest, StretchedCellIsItsSourceDoubledPixelForPixel) {
    // The source cell is 60 by 80 and lies away from the sheet's origin, so ignoring the source
    // offset would be noticed. The target is 120 by 160, exactly twice as large each way.
    const SurfaceHandle sheet = sheetSurface(bitmapBlock(130, 170, patternIndex));
    const Rect to{4, 80, 124, 240};
    graphics->stretchBlt(window, to, sheet, Rect{60, 80, 120, 160});

    for (int y = 0; y < pixels().height(); ++y) {
        for (int x = 0; x < pixels().width(); ++x) {
            const bool inside = x >= to.left && x < to.right && y >= to.top && y < to.bottom;
            // Integer division maps each pair of target columns and rows to one source pixel:
            // target (7, 83) is 3 past the corner both ways, so it shows source (61, 81). Outside
            // the target the buffer must still be white.
            const QRgb expected =
                inside ? q(paletteColour(patternIndex(60 + (x - to.left) / 2, 80 + (y - to.top) / 2))) : kWhite;
            // An assertion stops at the first wrong pixel; an expectation could print one failure
            // for each of the 307,200 pixels.
            ASSERT_EQ(pixels().pixel(x, y), expected) << "at " << x << ", " << y;
        }
    }
}

// Clipping must not change the scale, which stays at two as the full rectangles give it.
TEST_F(QtGraphicsTest, StretchIsClippedToSourceAndTarget) {
    const SurfaceHandle sheet = sheetSurface(bitmapBlock(60, 80, patternIndex));
    // The source cell reaches 20 rows below the bitmap; the target runs off the right edge.
    graphics->stretchBlt(window, Rect{600, 0, 720, 160}, sheet, Rect{0, 20, 60, 100});

    // Of source rows 20 to 99 only 20 to 79 exist, and these 60 rows fill 120 target rows, 0 to
    // 119. On the right, columns 640 to 719 fall off the buffer.
    EXPECT_EQ(changedArea(pixels(), kWhite), QRect(QPoint(600, 0), QPoint(639, 119)));
    // The last visible pixel is 39 columns and 119 rows into the target. Halved, that is source
    // column 19 and row 20 + 59 = 79, the bitmap's last row. Had the clipped parts been squeezed
    // to fit, another index would show here.
    EXPECT_EQ(pixels().pixel(639, 119), q(paletteColour(patternIndex(19, 79))));
    EXPECT_EQ(pixels().pixel(600, 0), q(paletteColour(patternIndex(0, 20))));
}

TEST_F(QtGraphicsTest, BitBltCopiesUnscaledAndClipsToSourceAndTarget) {
    const SurfaceHandle sheet = sheetSurface(bitmapBlock(40, 30, patternIndex));
    struct Case {
        QPoint to, from;
    };
    // A banner-sized copy that only a 10 x 10 corner of survives: cut by the target's
    // edge, then by the source's.
    const Case cases[] = {{{630, 470}, {0, 0}}, {{100, 100}, {30, 20}}};
    for (const Case& c : cases) {
        // Clears the previous case's copy, which would otherwise widen the changed area.
        graphics->fillRect(window, Rect{0, 0, 640, 480}, white);
        graphics->bitBlt(window, c.to.x(), c.to.y(), 214, 54, sheet, c.from.x(), c.from.y());

        EXPECT_EQ(changedArea(pixels(), kWhite), QRect(c.to, QSize(10, 10)));
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                ASSERT_EQ(pixels().pixel(c.to + QPoint(x, y)),
                          q(paletteColour(patternIndex(c.from.x() + x, c.from.y() + y))));
            }
        }
    }
}

// --- Bitmap blocks ----------------------------------------------------------------

TEST_F(QtGraphicsTest, CreateBitmapTurnsBottomUpRowsTopDownAndSkipsPadding) {
    // Width 5 has three padding bytes per row; row y of the picture uses index y + 1.
    const SurfaceHandle sheet = sheetSurface(bitmapBlock(5, 3, [](int, int y) { return std::uint8_t(y + 1); }));
    // Asks for 8 columns, the padded row length, though the picture has only 5. Treating padding
    // as picture would colour columns 5 to 7.
    graphics->bitBlt(window, 0, 0, 8, 3, sheet, 0, 0);

    EXPECT_EQ(changedArea(pixels(), kWhite), QRect(0, 0, 5, 3));
    // Column 4 is the last real one. Rows left bottom-up would give index 3 at the top instead of
    // 1.
    for (int y = 0; y < 3; ++y) EXPECT_EQ(pixels().pixel(4, y), q(paletteColour(y + 1))) << "row " << y;
}

TEST_F(QtGraphicsTest, CreateBitmapRefusesBlocksOfAnyOtherShape) {
    struct Case {
        const char* what;
        std::size_t offset;  // byte to change, or the length to cut the block to
        int value;           // -1: cut the block
    };
    // Each case spoils one thing in an otherwise good block. A width of 6 is padded to 8, so four
    // rows need 32 bytes and the third case stops at 31. Setting byte 11, the top byte of the
    // height, to 0xff makes the height negative.
    const Case cases[] = {
        {"shorter than its header", 39, -1},
        {"header without colour table", 40, -1},
        {"one pixel byte short", 1064 + 8 * 4 - 1, -1},
        {"header size 12", 0, 12},
        {"zero width", 4, 0},
        {"top-down height", 11, 0xff},
        {"two planes", 12, 2},
        {"four bits", 14, 4},
        {"compressed", 16, 1},
        {"sixteen colours used", 32, 16},
    };
    const std::vector<std::uint8_t> good = bitmapBlock(6, 4, patternIndex);
    // Proves the unchanged block is accepted, so each refusal below can only come from the one
    // change made to it.
    ASSERT_TRUE(graphics->createBitmap(window, good));
    for (const Case& c : cases) {
        std::vector<std::uint8_t> block = good;
        if (c.value < 0) {
            block.resize(c.offset);
        } else {
            block[c.offset] = static_cast<std::uint8_t>(c.value);
        }
        EXPECT_FALSE(graphics->createBitmap(window, block)) << c.what;
    }
}

// --- Text -------------------------------------------------------------------------

TEST_F(QtGraphicsTest, OpaqueTextPaintsItsWholeCellBoxIncludingTrailingSpaces) {
    // Used for measuring only; the surface draws with its own font made from the same spec.
    const QtFont font = QtFont::fromSpec(kSmallFont);
    graphics->selectFont(window, graphics->createFont(kSmallFont));
    graphics->setBackgroundColor(window, kGreen);
    graphics->setTextColor(window, kYellow);
    // Red is neither the text nor the background colour, so the whole text box stands out,
    // including the green parts without ink.
    fill(Rect{0, 0, 640, 480}, kRed);

    const std::string text = "Wealth: $20.00         ";
    graphics->textOut(window, 30, 40, text);

    const QRect box(30, 40, font.advance(text), font.cellHeight());
    // Makes sure the advance counts the trailing spaces; otherwise the box below would be too
    // narrow to test them.
    EXPECT_GT(font.advance(text), font.advance("Wealth: $20.00") + 8 * font.advance(" "));
    EXPECT_EQ(changedArea(pixels(), q(kRed)), box);
    // The two counts must add up to the full box, which also rules out blended shades at the glyph
    // edges.
    EXPECT_EQ(countColour(pixels(), box, q(kGreen)) + countColour(pixels(), box, q(kYellow)), box.width() * box.height());
    // The trailing spaces' part of the box is background only.
    const QRect spaces(30 + font.advance("Wealth: $20.00") + 1, 40, 8 * font.advance(" "), font.cellHeight());
    // The strip starts one pixel past the end of the visible text and spans only eight spaces,
    // which keeps it inside the box.
    EXPECT_EQ(countColour(pixels(), spaces, q(kGreen)), spaces.width() * spaces.height());
    EXPECT_GT(countColour(pixels(), box, q(kYellow)), 0);
}

TEST_F(QtGraphicsTest, TransparentTextDrawsOnlyItsGlyphs) {
    const QtFont font = QtFont::fromSpec(kSmallFont);
    graphics->selectFont(window, graphics->createFont(kSmallFont));
    graphics->setBackgroundColor(window, kGreen);
    graphics->setTextColor(window, kYellow);
    // The green background colour stays set, so finding no green pixel shows that the mode, not a
    // missing colour, keeps the box unpainted.
    graphics->setBackgroundMode(window, BackgroundMode::Transparent);
    fill(Rect{0, 0, 640, 480}, kRed);

    graphics->textOut(window, 30, 40, "Coins 80        ");

    const QRect box(30, 40, font.advance("Coins 80        "), font.cellHeight());
    EXPECT_EQ(countColour(pixels(), pixels().rect(), q(kGreen)), 0);
    EXPECT_GT(countColour(pixels(), box, q(kYellow)), 0);
    // Glyphs may not reach outside the box of their advances. An empty changed area would fail as
    // well, since a rectangle does not contain a null one.
    EXPECT_TRUE(box.contains(changedArea(pixels(), q(kRed))));
}

TEST_F(QtGraphicsTest, CasinoGridTextLeavesTheBoxAndBandShowingAroundItsGlyphs) {
    const BrushHandle green = graphics->createSolidBrush(kGreen);
    const BrushHandle red = graphics->createSolidBrush(kRed);
    graphics->setBackgroundColor(window, kNavy);
    graphics->selectFont(window, graphics->stockFixedFont());
    graphics->setBackgroundMode(window, BackgroundMode::Transparent);
    graphics->fillRect(window, Rect{70, 20, 575, 152}, green);
    graphics->fillRect(window, Rect{350, 20, 425, 152}, red);
    // The deep copy keeps the boxes as they were before the text, so each changed pixel can be
    // traced to the colour it covered.
    const QImage before = pixels().copy();

    graphics->setTextColor(window, Rgb{255, 255, 255});
    graphics->textOut(window, 75, 20, "Royal flush");
    // The columns start at 225, 300, 375, 450 and 525. Six cells of 8 pixels make each text 48
    // wide, so the third spans 375 to 422, inside the red band from 350 to 424, and the others
    // stay on green.
    for (int n = 0; n < 5; ++n) graphics->textOut(window, 225 + 75 * n, 20, "  4000");

    int changedOnGreen = 0, changedOnRed = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (pixels().pixel(x, y) == before.pixel(x, y)) continue;
            // A changed pixel must be pure text colour: neither the navy background nor a blend
            // with the box is accepted.
            ASSERT_EQ(pixels().pixel(x, y), kWhite) << "at " << x << ", " << y;
            (before.pixel(x, y) == q(kRed) ? changedOnRed : changedOnGreen)++;
        }
    }
    EXPECT_GT(changedOnGreen, 0);
    EXPECT_GT(changedOnRed, 0);
    EXPECT_EQ(countColour(pixels(), pixels().rect(), q(kNavy)), 0);
    const QRect row(70, 20, 505, 12);
    // Text that filled its cells would cover most of the row. The green must exceed half of it
    // even though the red band takes 75 of the 505 columns.
    EXPECT_GT(countColour(pixels(), row, q(kGreen)), row.width() * row.height() / 2);
    EXPECT_GT(countColour(pixels(), QRect(350, 20, 75, 12), q(kRed)), 75 * 12 / 2);
}

TEST_F(QtGraphicsTest, CentredTextIsCentredTopAlignedAndClippedToItsRectangle) {
    const FontSpec large{30, 16, 700, false, FontFamily::Swiss};
    const QtFont font = QtFont::fromSpec(large);
    graphics->selectFont(window, graphics->createFont(large));
    graphics->setBackgroundColor(window, kGreen);
    graphics->setTextColor(window, kYellow);

    struct Case {
        Rect rect;
        const char* text;
    };
    // The surface keeps its default opaque mode, so the changed area is the text's whole cell
    // rather than its ink alone.
    const Case cases[] = {
        {{285, 0, 355, 30}, "$100"},            // fits: centred
        {{175, 240, 465, 270}, "Royal flush"},  // fits: centred
        {{300, 100, 340, 130}, "Straight flush"},  // wider than the rectangle
        {{100, 300, 400, 310}, "Flush"},        // shorter than the cell
    };
    for (const Case& c : cases) {
        graphics->fillRect(window, Rect{0, 0, 640, 480}, white);
        graphics->drawTextCentered(window, c.rect, c.text);

        const int width = font.advance(c.text);
        // The spare width is split in two: a 50-pixel text in a 70-pixel rectangle would start 10
        // pixels in. Text wider than the rectangle gives a negative offset and starts left of it,
        // so both ends are cut. The top is never shifted.
        const QRect cell(c.rect.left + (c.rect.width() - width) / 2, c.rect.top, width, font.cellHeight());
        const QRect area(c.rect.left, c.rect.top, c.rect.width(), c.rect.height());
        // Intersecting with the rectangle gives the clipped box: the fourth case keeps 10 rows of
        // a 30-row cell.
        EXPECT_EQ(changedArea(pixels(), kWhite), cell & area) << c.text;
    }
}

TEST_F(QtGraphicsTest, FixedFontHasEightByTwelveCellsAndItsGlyphsFitThem) {
    const QtFont fixed = QtFont::stockFixed();
    EXPECT_EQ(fixed.cellHeight(), 12);
    EXPECT_EQ(fixed.averageCharWidth(), 8);
    // Covers the printable ASCII characters, from space to tilde.
    for (int c = 32; c < 127; ++c) {
        const Glyph& glyph = fixed.glyph(static_cast<unsigned char>(c));
        EXPECT_EQ(glyph.advance, 8) << char(c);
        // A character without ink, such as a space, has no picture to measure, but its advance is
        // still checked above.
        if (glyph.coverage.isNull()) continue;
        EXPECT_GE(glyph.offset.y(), 0) << char(c);
        EXPECT_LE(glyph.offset.y() + glyph.coverage.height(), 12) << char(c);
    }
    // Fifteen characters of 8 pixels each, 120 in all, so spaces count as full cells.
    EXPECT_EQ(fixed.advance("Three of a kind"), 15 * 8);
}

TEST_F(QtGraphicsTest, OpaqueTableRowsDoNotEraseTheRowAbove) {
    struct Case {
        const char* text;
        int spacing;
    };
    // Pay table rows 12 pixels apart; double-up counters 11 apart.
    const Case cases[] = {{"Three of a kind  Pays $0.75", 12}, {"gjpqy_|", 12}, {"Q COM:9 PLA:0", 11}};
    // No text colour is set, so the glyphs come out in the default black that the last check
    // counts.
    graphics->selectFont(window, graphics->stockFixedFont());
    graphics->setBackgroundColor(window, kGreen);
    for (const Case& c : cases) {
        graphics->fillRect(window, Rect{0, 0, 640, 480}, white);
        graphics->textOut(window, 20, 100, c.text);
        // Only the rows above the second line are kept. At spacing 11 the 12-pixel cells overlap
        // in row 111, which the second line may repaint, so that row is left out of the
        // comparison.
        const QImage alone = pixels().copy(0, 100, 640, c.spacing);
        graphics->textOut(window, 20, 100 + c.spacing, c.text);
        EXPECT_EQ(pixels().copy(0, 100, 640, c.spacing), alone) << c.text;
        // Two pictures without ink would also be equal, so this makes sure the compared rows
        // really hold text.
        EXPECT_GT(countColour(alone, alone.rect(), kBlack), 0) << c.text;
    }
}

// The average width the platform reports for its fonts, over the advances the text is
// drawn with.
double weightedAverageWidth(const QtFont& font) {
    // Each letter's advance counts in proportion to its weight: advances of 6 and 10 with weights
    // 3 and 1 would average 28 / 4 = 7. This overload measures the advances of finished glyphs,
    // and summing in a double keeps the fraction.
    double total = 0;
    for (const auto& [letter, weight] : kAverageWidthWeights) {
        total += weight * font.glyph(static_cast<unsigned char>(letter)).advance;
    }
    return total / kAverageWidthWeightTotal;
}

TEST_F(QtGraphicsTest, FontsHaveTheAskedCellHeightAndWeightedAverageWidth) {
    const FontSpec specs[] = {
        {20, 10, 700, false, FontFamily::Swiss},
        {30, 16, 700, false, FontFamily::Swiss},
        {16, 7, 400, false, FontFamily::Roman},
        {13, 0, 400, true, FontFamily::Modern},
    };
    for (const FontSpec& spec : specs) {
        const QtFont font = QtFont::fromSpec(spec);
        EXPECT_EQ(font.cellHeight(), spec.height);
        EXPECT_LE(font.ascent(), spec.height);
        // A width of 0 asks for no particular average, so the 13-pixel face is checked for its
        // height and weight only.
        if (spec.width > 0) {
            // Within half a pixel is as close as whole-number widths can distinguish; the reported
            // average must then equal the asked width exactly.
            EXPECT_NEAR(weightedAverageWidth(font), spec.width, 0.5) << spec.height;
            EXPECT_EQ(font.averageCharWidth(), spec.width) << spec.height;
        }
        EXPECT_EQ(font.font().bold(), spec.weight == 700);
    }
}

TEST_F(QtGraphicsTest, PanelLinesAreAsWideAsTheirFontsAverageWidthMakesThem) {
    // A bold sans-serif fitted to the mean over all its glyphs draws these lines about a
    // fifth narrower; the bounds allow for hinting, not for that.
    struct Case {
        FontSpec spec;
        const char* text;
        int least, most;
    };
    // The ranges are narrow enough to catch the wrong fit: even the upper bounds, 152 and 160,
    // would drop to about 122 and 128 when a fifth narrower, below the least allowed 136 and 144.
    const Case cases[] = {
        {{20, 10, 700, false, FontFamily::Swiss}, "Wealth: $20.00", 136, 152},
        {{30, 16, 700, false, FontFamily::Swiss}, "Null hand", 144, 160},
    };
    for (const Case& c : cases) {
        const QtFont font = QtFont::fromSpec(c.spec);
        EXPECT_GE(font.advance(c.text), c.least) << c.text;
        EXPECT_LE(font.advance(c.text), c.most) << c.text;
    }
}

// --- Lines ------------------------------------------------------------------------

TEST_F(QtGraphicsTest, LinesExcludeTheirEndPoint) {
    struct Case {
        QPoint from, to;
        int length;  // pixels drawn
    };
    // The length is the larger of the horizontal and vertical distances, one pixel for each step
    // along the longer axis. From (50, 50) to (54, 60) that is 10, not 14. Lines running left and
    // up are included because they must leave out the end point too, not the smaller coordinate.
    const Case cases[] = {
        {{0, 290}, {640, 290}, 640},  // the panel's rule: ends exactly at the edge
        {{20, 5}, {10, 5}, 10},
        {{440, 290}, {440, 480}, 190},
        {{7, 30}, {7, 20}, 10},
        {{100, 100}, {105, 105}, 5},
        {{50, 50}, {54, 60}, 10},
    };
    for (const Case& c : cases) {
        graphics->fillRect(window, Rect{0, 0, 640, 480}, white);
        graphics->moveTo(window, c.from.x(), c.from.y());
        graphics->lineTo(window, c.to.x(), c.to.y());

        EXPECT_EQ(countColour(pixels(), pixels().rect(), kBlack), c.length) << c.from.x() << "," << c.from.y();
        EXPECT_EQ(pixels().pixel(c.from), kBlack);
        // Two of the lines end just past the buffer, at x = 640 and y = 480, where there is no
        // pixel to read.
        if (pixels().rect().contains(c.to)) {
            EXPECT_EQ(pixels().pixel(c.to), kWhite);
        }
    }
}

TEST_F(QtGraphicsTest, LineToContinuesFromTheLastEndPoint) {
    graphics->moveTo(window, 10, 10);
    graphics->lineTo(window, 20, 10);
    graphics->lineTo(window, 20, 15);

    // The first line covers x 10 to 19 and leaves out its end. The second starts at that corner,
    // (20, 10), and stops at y = 14, so the corner is drawn once and the total is 10 + 5 = 15.
    EXPECT_EQ(changedArea(pixels(), kWhite), QRect(QPoint(10, 10), QPoint(20, 14)));
    EXPECT_EQ(countColour(pixels(), pixels().rect(), kBlack), 15);
}

// --- Fills ------------------------------------------------------------------------

TEST_F(QtGraphicsTest, FillRectExcludesRightAndBottomAndIgnoresInvertedRectangles) {
    fill(Rect{210, 133, 424, 187}, kGreen);
    // The size is simply the difference of the edges: 424 - 210 = 214 and 187 - 133 = 54.
    EXPECT_EQ(changedArea(pixels(), kWhite), QRect(210, 133, 214, 54));

    // The same corners swapped must draw nothing; a fill that put the edges in order would turn
    // the green box red.
    fill(Rect{424, 187, 210, 133}, kRed);
    EXPECT_EQ(countColour(pixels(), pixels().rect(), q(kRed)), 0);
}

// --- Selection and handles --------------------------------------------------------

TEST_F(QtGraphicsTest, EachSelectReturnsWhatWasSelectedBefore) {
    // A new memory surface already holds a stock bitmap, so even the first selection returns a
    // usable handle, which callers can select again to restore the surface.
    const SurfaceHandle memory = graphics->createCompatibleSurface(window);
    const BitmapHandle sheet = graphics->createBitmap(window, bitmapBlock(4, 4, patternIndex));
    const BitmapHandle stockBitmap = graphics->selectBitmap(memory, sheet);
    ASSERT_TRUE(stockBitmap);
    EXPECT_NE(stockBitmap, sheet);
    EXPECT_EQ(graphics->selectBitmap(memory, stockBitmap), sheet);

    const FontHandle small = graphics->createFont(kSmallFont);
    const FontHandle stockFont = graphics->selectFont(window, small);
    ASSERT_TRUE(stockFont);
    // stockFixedFont must return an equal handle on each call, or the comparison on the next step
    // would fail.
    EXPECT_EQ(graphics->selectFont(window, graphics->stockFixedFont()), small);
    EXPECT_EQ(graphics->selectFont(window, stockFont), graphics->stockFixedFont());

    // The entries do not matter here, since only the handles passed in and returned are compared.
    const PaletteHandle palette = graphics->createPalette(PaletteEntries{});
    const PaletteHandle stockPalette = graphics->selectPalette(window, palette, false);
    ASSERT_TRUE(stockPalette);
    EXPECT_EQ(graphics->selectPalette(window, stockPalette, false), palette);
}

TEST_F(QtGraphicsTest, StaleAndZeroHandlesChangeNothing) {
    const SurfaceHandle memory = graphics->createCompatibleSurface(window);
    const BitmapHandle sheet = graphics->createBitmap(window, bitmapBlock(4, 4, patternIndex));
    const FontHandle font = graphics->createFont(kSmallFont);
    graphics->selectBitmap(memory, sheet);
    graphics->deleteFont(font);

    // Selecting a deleted or zero handle returns a zero handle, which is how a caller can tell
    // that nothing was selected.
    EXPECT_FALSE(graphics->selectFont(window, font));
    EXPECT_FALSE(graphics->selectFont(window, FontHandle{}));
    EXPECT_FALSE(graphics->selectBitmap(memory, BitmapHandle{}));
    EXPECT_FALSE(graphics->selectBitmap(window, sheet));  // a window surface holds no bitmap

    // The bitmap is deleted while still selected into the memory surface, so the copy that follows
    // has no picture to read and must leave the window white.
    graphics->deleteBitmap(sheet);
    graphics->bitBlt(window, 0, 0, 4, 4, memory, 0, 0);
    graphics->fillRect(window, Rect{0, 0, 10, 10}, BrushHandle{});
    graphics->textOut(SurfaceHandle{}, 0, 0, "x");
    graphics->deleteSurface(memory);
    graphics->stretchBlt(window, Rect{0, 0, 8, 8}, memory, Rect{0, 0, 4, 4});
    // One check covers all the calls above: a blit without a bitmap, a fill without a brush, text
    // on no surface and a stretch from a deleted surface.
    EXPECT_EQ(changedArea(pixels(), kWhite), QRect());

    // Stock objects survive deletion.
    graphics->deleteFont(graphics->stockFixedFont());
    EXPECT_TRUE(graphics->selectFont(window, graphics->stockFixedFont()));

    // The window surface outlives any attempt to delete or release it.
    graphics->releaseWindowSurface(window);
    graphics->deleteSurface(window);
    EXPECT_EQ(graphics->windowSurface(), window);
    // Drawing through the old handle shows that it still reaches the back buffer and does not
    // merely compare equal.
    graphics->fillRect(window, Rect{0, 0, 1, 1}, graphics->createSolidBrush(kRed));
    EXPECT_EQ(pixels().pixel(0, 0), q(kRed));
}

TEST_F(QtGraphicsTest, ResizedBackBufferKeepsItsPictureAndTakesTheDrawing) {
    // The square touches the old bottom right corner, so a picture that was scaled, moved or cut
    // during the resize would change its box.
    fill(Rect{630, 470, 640, 480}, kRed);
    graphics->resizeBackBuffer(QSize(700, 500));

    ASSERT_EQ(pixels().size(), QSize(700, 500));
    // Also shows that the area added by the resize is white, since a pixel of another colour there
    // would widen the box.
    EXPECT_EQ(changedArea(pixels(), kWhite), QRect(630, 470, 10, 10));
    // This square lies wholly outside the old 640 by 480 area, so all 100 pixels appear only if
    // the window surface draws into the enlarged buffer with the new bounds.
    fill(Rect{690, 490, 700, 500}, kGreen);
    EXPECT_EQ(countColour(pixels(), pixels().rect(), q(kGreen)), 100);
}

}  // namespace
}  // namespace zarvik::platform
