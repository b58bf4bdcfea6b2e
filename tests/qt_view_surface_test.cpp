// Pixel tests of the surfaces beside the table: image surfaces that own their picture and
// know what was drawn on them, and the interface fonts with their UTF-8 text.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>
#include <vector>

#include "platform/qt/qt_graphics.h"
#include "tests/qt_gui_application.h"

namespace zarvik::platform {
namespace {

// QImage::pixel returns the alpha byte with the colour, so this constant has 0xff on top; red and
// yellow are Rgb values, which the drawing calls take.
constexpr QRgb white = 0xffffffff;
constexpr Rgb red{255, 0, 0};
constexpr Rgb yellow{255, 255, 0};

// Each test starts from a fresh 640 x 480 graphics object and one 300 x 200 image surface, view.
// Tests draw through the graphics interface, then read the surface's QImage back and compare
// pixels, so they check what really reached the picture.
class ViewSurfaces : public ::testing::Test {
protected:
    // Qt's font classes need an application object, so it must exist before the first test makes a
    // font.
    static void SetUpTestSuite() { zarvik::test::guiApplication(); }
    void SetUp() override {
        graphics.emplace(QSize(640, 480));
        view = graphics->createImageSurface(QSize(300, 200));
        // Taking the area here discards whatever creation marked as drawn, so the next
        // takeDrawnArea reports the test's own drawing alone.
        graphics->takeDrawnArea(view);
    }
    void fill(SurfaceHandle surface, const Rect& rect, Rgb colour) {
        const BrushHandle brush = graphics->createSolidBrush(colour);
        graphics->fillRect(surface, rect, brush);
        graphics->deleteBrush(brush);
    }
    // The reference is to the live picture, which later drawing changes: a test that needs the
    // earlier state must copy() it first. A deleted surface has a null image, so this must not be
    // called after deleteSurface(view).
    const QImage& picture() { return *graphics->surfaceImage(view); }
    // The bounding box of the pixels that differ between two pictures.
    static QRect differing(const QImage& a, const QImage& b) {
        // A null QRect united with another gives the other, so equal pictures return an empty
        // area. Differences at (3, 5) and (7, 6) give QRect(3, 5, 5, 2). The loops walk a's size
        // and read b at the same places, so both pictures must have the same size.
        QRect area;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) area |= QRect(x, y, 1, 1);
        return area;
    }
    static int count(const QImage& image, const std::function<bool(QColor)>& which) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += which(image.pixelColor(x, y));
        return n;
    }
    // A memory surface holding a 40 x 30 red picture, as the card sheet is held.
    SurfaceHandle redSheet() {
        // The block is a packed device-independent bitmap: a 40-byte header, 256 colour entries of
        // 4 bytes (40 + 1024 = 1064), then one byte per pixel. Rows of 40 bytes are already a
        // multiple of 4 and need no padding. The pixels stay 0, so each one shows colour 0.
        std::vector<std::uint8_t> block(1064 + 40 * 30, 0);
        const auto put32 = [&](std::size_t at, std::uint32_t value) {
            // The header's numbers are little-endian, lowest byte first: 40 is stored as 40, 0, 0,
            // 0.
            for (int i = 0; i < 4; ++i) block[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        };
        put32(0, 40);
        put32(4, 40);
        put32(8, 30);
        block[12] = 1;
        block[14] = 8;
        // Colour entries are stored blue, green, red, reserved, so the red byte of entry 0 is at
        // 40 + 2.
        block[42] = 255;  // colour 0 is red
        const SurfaceHandle sheet = graphics->createCompatibleSurface(view);
        graphics->selectBitmap(sheet, graphics->createBitmap(view, block));
        return sheet;
    }

    std::optional<QtGraphics> graphics;
    SurfaceHandle view;
};

TEST_F(ViewSurfaces, AViewIsWhiteAndItsDrawingStaysOffTheTable) {
    EXPECT_EQ(picture().size(), QSize(300, 200));
    // Every seventh pixel both ways is enough to catch a surface left unpainted, and ASSERT stops
    // at the first wrong one instead of reporting hundreds.
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 300; x += 7) ASSERT_EQ(picture().pixel(x, y), white);
    // The copy is independent of later drawing, so the comparison below would show a fill that
    // leaked into the table's buffer.
    const QImage table = graphics->backBuffer().copy();
    fill(view, {10, 10, 50, 40}, red);
    EXPECT_EQ(picture().pixelColor(20, 20), QColor(255, 0, 0));
    EXPECT_EQ(graphics->backBuffer(), table);
    // The window's surface is not an image surface and so has no picture to hand out.
    EXPECT_EQ(graphics->surfaceImage(graphics->windowSurface()), nullptr);
}

TEST_F(ViewSurfaces, WhatWasDrawnIsKnownUntilAskedAndCoversEveryChangedPixel) {
    const FontHandle interfaceFont = graphics->createInterfaceFont({.percent = 150, .bold = true});
    const FontHandle tableFont = graphics->createFont({20, 10, 700, true, FontFamily::Swiss});
    const SurfaceHandle sheet = redSheet();
    struct Case {
        const char* drawing;
        // The closures capture by reference and run in the loop below, in table order, on one
        // picture: each case draws over what the earlier ones left.
        std::function<void()> draw;
    } cases[] = {
        {"fill", [&] { fill(view, {10, 20, 60, 25}, red); }},
        {"line", [&] {
             graphics->moveTo(view, 5, 190);
             graphics->lineTo(view, 250, 120);
         }},
        {"table text", [&] {
             graphics->selectFont(view, tableFont);
             graphics->setBackgroundMode(view, BackgroundMode::Transparent);
             graphics->textOut(view, 40, 60, "Wfj");
         }},
        {"interface text", [&] {
             graphics->selectFont(view, interfaceFont);
             graphics->setBackgroundMode(view, BackgroundMode::Transparent);
             graphics->textOut(view, 3, 3, "Wj♠♥ fy");
         }},
        {"centred text", [&] {
             graphics->selectFont(view, interfaceFont);
             graphics->drawTextCentered(view, {0, 100, 300, 140}, "Q♦ A♣");
         }},
        {"copy", [&] { graphics->bitBlt(view, 280, 190, 40, 30, sheet, 0, 0); }},
        {"stretched copy", [&] { graphics->stretchBlt(view, {100, 150, 180, 210}, sheet, {0, 0, 40, 30}); }},
    };
    for (const Case& c : cases) {
        const QImage before = picture().copy();
        c.draw();
        // The reported area may be larger than the changed pixels but not smaller, since a pixel
        // left out would not be shown. The check that something changed matters because an empty
        // rectangle would make the comparison meaningless.
        const QRect changed = differing(before, picture());
        const QRect drawn = graphics->takeDrawnArea(view);
        EXPECT_FALSE(changed.isEmpty()) << c.drawing;
        EXPECT_TRUE(drawn.contains(changed)) << c.drawing;
        EXPECT_TRUE(picture().rect().contains(drawn)) << c.drawing;
        // Taking the area also clears it, so a second call with no drawing between finds nothing.
        EXPECT_TRUE(graphics->takeDrawnArea(view).isEmpty()) << c.drawing;
    }
}

TEST_F(ViewSurfaces, ANewSizeIsAllWhiteAndAllToBeShownKeepingTheSelections) {
    const FontHandle font = graphics->createInterfaceFont({});
    graphics->selectFont(view, font);
    fill(view, {0, 0, 300, 200}, red);
    graphics->resizeImageSurface(view, QSize(120, 900));
    EXPECT_EQ(picture().size(), QSize(120, 900));
    // Row 450 lies below the old height of 200, so this pixel is in the newly gained part.
    EXPECT_EQ(picture().pixel(60, 450), white);
    EXPECT_EQ(graphics->takeDrawnArea(view), QRect(0, 0, 120, 900));
    // selectFont returns the font it replaces, which is how the test sees that the selection
    // survived the new size.
    EXPECT_EQ(graphics->selectFont(view, graphics->stockFixedFont()), font);
    graphics->deleteSurface(view);
    EXPECT_EQ(graphics->surfaceImage(view), nullptr);
    fill(view, {0, 0, 10, 10}, red);  // a stale handle draws nothing
}

TEST_F(ViewSurfaces, InterfaceTextIsUtf8SmoothedInTheTextColourAndOpaqueFillsItsLine) {
    const FontHandle font = graphics->createInterfaceFont({.percent = 200, .bold = true});
    graphics->selectFont(view, font);
    graphics->setTextColor(view, red);
    graphics->setBackgroundMode(view, BackgroundMode::Transparent);
    const std::string suits = "♠♥♣♦";
    graphics->textOut(view, 10, 10, suits);
    const FontMetrics metrics = graphics->fontMetrics(font);
    // The crop is exactly the box the text should occupy, as wide as textWidth says and one line
    // high.
    const QImage line = picture().copy(10, 10, graphics->textWidth(font, suits), metrics.lineHeight);
    EXPECT_GT(count(line, [](QColor c) { return c == QColor(255, 0, 0); }), 40);
    // Smoothed: edges blend the text colour into the ground.
    EXPECT_GT(count(line, [](QColor c) { return c.red() == 255 && c.green() > 20 && c.green() < 235; }), 10);
    // UTF-8: "é" is one letter as wide as "e", not the two Latin-1 characters of its bytes.
    EXPECT_EQ(graphics->textWidth(font, "é"), graphics->textWidth(font, "e"));

    graphics->setBackgroundMode(view, BackgroundMode::Opaque);
    graphics->setBackgroundColor(view, yellow);
    graphics->textOut(view, 10, 100, "A2 ");
    // QRect::right() and bottom() are the last pixels inside: a box 60 wide from x = 10 has
    // right() = 69. The checks below take two corners inside the box and the pixels just beyond
    // them, so a fill one pixel short or long fails.
    const QRect box(10, 100, graphics->textWidth(font, "A2 "), metrics.lineHeight);
    EXPECT_EQ(picture().pixelColor(box.right(), box.top()), QColor(255, 255, 0));  // trailing space included
    EXPECT_EQ(picture().pixelColor(box.left(), box.bottom()), QColor(255, 255, 0));
    EXPECT_EQ(picture().pixel(box.right() + 1, box.top()), white);
    EXPECT_EQ(picture().pixel(box.left(), box.bottom() + 1), white);
}

TEST_F(ViewSurfaces, InterfaceFontsTakeTheDesktopsSizeAndFaces) {
    const FontMetrics normal = graphics->fontMetrics(graphics->createInterfaceFont({}));
    const FontMetrics large = graphics->fontMetrics(graphics->createInterfaceFont({.percent = 150}));
    EXPECT_GT(normal.lineHeight, normal.ascent);
    EXPECT_GT(normal.ascent, 0);
    EXPECT_GT(normal.averageCharWidth, 0);
    // The line height is a whole number at either size, so the ratio can only be approximate: from
    // 17 the target is 25.5, and 24 to 27 pass.
    EXPECT_NEAR(large.lineHeight, normal.lineHeight * 1.5, 2);

    const FontHandle fixed = graphics->createInterfaceFont({.fixedPitch = true});
    const FontHandle proportional = graphics->createInterfaceFont({});
    const FontHandle bold = graphics->createInterfaceFont({.bold = true});
    EXPECT_EQ(graphics->textWidth(fixed, "iiii"), graphics->textWidth(fixed, "MMMM"));
    EXPECT_LT(graphics->textWidth(proportional, "iiii"), graphics->textWidth(proportional, "MMMM"));
    EXPECT_GT(graphics->textWidth(bold, "Session review"), graphics->textWidth(proportional, "Session review"));
}

// Lines of columns put each run at its column's pixel: a bold label must end there at every
// size, or it runs into the value after it.
TEST_F(ViewSurfaces, FixedPitchCharactersAdvanceOneWholeColumnInBoldAtEverySize) {
    const std::string label = "Actual return";
    // size() counts bytes, which equals characters only because the label is plain ASCII: 13
    // columns. The suits take three bytes each, so the longer string below adds its 3 characters
    // by hand.
    const int columns = static_cast<int>(label.size());
    for (int percent = 70; percent <= 150; percent += 5) {
        const FontHandle plain = graphics->createInterfaceFont({.fixedPitch = true, .percent = percent});
        const FontHandle bold = graphics->createInterfaceFont({.fixedPitch = true, .percent = percent, .bold = true});
        // The plain font sets the column, and the bold one must match it exactly: one extra pixel
        // per character would push a 13-character label 13 pixels into the next column.
        const int column = graphics->fontMetrics(plain).averageCharWidth;
        EXPECT_EQ(graphics->fontMetrics(bold).averageCharWidth, column) << percent << "%";
        EXPECT_EQ(graphics->textWidth(plain, label), columns * column) << percent << "%";
        EXPECT_EQ(graphics->textWidth(bold, label + " ♠♥"), (columns + 3) * column) << percent << "%";

        // The previous size's text is still in the picture and would count as ink, so the ground
        // is made white again.
        fill(view, {0, 0, 300, 200}, {255, 255, 255});
        graphics->selectFont(view, bold);
        graphics->setTextColor(view, {0, 0, 0});
        graphics->setBackgroundMode(view, BackgroundMode::Transparent);
        graphics->textOut(view, 0, 0, label);
        // Equal advances do not prove that the ink stays inside them, as a bold glyph can
        // overhang. The crop starts at the first pixel after the label: with a column of 10 it is
        // x = 130, 170 wide.
        const QImage after = picture().copy(columns * column, 0, 300 - columns * column, 60);
        EXPECT_EQ(count(after, [](QColor c) { return c != QColor(Qt::white); }), 0)
            << "at " << percent << "% the bold label's ink runs past its " << columns << " columns";
        graphics->deleteFont(plain);
        graphics->deleteFont(bold);
    }
}

TEST_F(ViewSurfaces, TableFontsReportTheirCellsAndAdvances) {
    const FontHandle fixed = graphics->stockFixedFont();
    const FontMetrics metrics = graphics->fontMetrics(fixed);
    EXPECT_EQ(metrics.lineHeight, 12);
    EXPECT_EQ(metrics.averageCharWidth, 8);
    // Ten characters, the space included, at 8 pixels each.
    EXPECT_EQ(graphics->textWidth(fixed, "CREDITS 25"), 80);
    // An empty handle measures as zero instead of failing.
    EXPECT_EQ(graphics->fontMetrics(FontHandle{}).lineHeight, 0);
    EXPECT_EQ(graphics->textWidth(FontHandle{}, "x"), 0);
}

}  // namespace
}  // namespace zarvik::platform
