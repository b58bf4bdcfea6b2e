// Creating and releasing the graphics resources, and the fatal boxes of a missing sheet.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/recording_fixture.h"

namespace zarvik {
namespace {

// Runs the creation and release of the graphics resources against a recorder that logs platform
// calls as text, so the tests compare exact strings in exact order. The sheet file a test writes
// first decides the outcome: a tiny sheet under CARD.PCX or CARD.SCV succeeds, while no file or
// 800 zero bytes ends in one message box. Release is checked on a log cleared after creation, so
// its list holds teardown calls alone.
class GraphicsTest : public test::RecordingTest {};

TEST_F(GraphicsTest, CreatesEverythingAndLeavesTheWindowSurfaceReadyForText) {
    test::writeTinySheet("CARD.PCX");
    ASSERT_TRUE(createGraphics());
    const auto* window = recorder.surfaceState(graphics.windowSurface);
    // The 20x10 font stays selected although the 30x16 one is created after it.
    EXPECT_EQ(recorder.objectName(window->font), "font(20x10,700,swiss)");
    EXPECT_EQ(window->textColor, (platform::Rgb{0, 0, 0}));
    EXPECT_EQ(window->mode, platform::BackgroundMode::Opaque);
    EXPECT_EQ(recorder.surfaceState(graphics.sheetSurface)->bitmap, graphics.sheetBitmap.value);
    EXPECT_EQ(recorder.entries({"createSolidBrush", "createFont"}),
              (std::vector<std::string>{"createSolidBrush brush(255,0,0)", "createSolidBrush brush(0,127,0)",
                                        "createSolidBrush brush(0,0,127)", "createFont font(20x10,700,swiss)",
                                        "createFont font(30x16,700,swiss)"}));
    EXPECT_TRUE(recorder.entries({"messageBox"}).empty());
}

TEST_F(GraphicsTest, SecondNameIsTriedForBothPaletteAndPicture) {
    // With only CARD.SCV present, a fallback for the palette alone would still fail at the
    // picture, so success proves that both steps try it.
    test::writeTinySheet("CARD.SCV");
    ASSERT_TRUE(createGraphics());
    EXPECT_TRUE(graphics.sheetBitmap);
}

TEST_F(GraphicsTest, MissingSheetShowsTheFatalPaletteBox) {
    EXPECT_FALSE(createGraphics());
    EXPECT_EQ(recorder.entries({"messageBox"}),
              (std::vector<std::string>{"messageBox \"FATAL ERROR!\" \"Unable to open palette.\" stop system"}));
}

TEST_F(GraphicsTest, UnreadablePictureShowsTheFatalGraphicsBox) {
    // Long enough for a palette, too short for a sheet.
    std::ofstream("CARD.PCX", std::ios::binary) << std::string(800, '\0');
    EXPECT_FALSE(createGraphics());
    EXPECT_EQ(recorder.entries({"messageBox"}),
              (std::vector<std::string>{"messageBox \"FATAL ERROR!\" \"Unable to open graphics.\" stop system"}));
}

TEST_F(GraphicsTest, ReleasePutsBackWhatWasSelectedAndDeletesInOrder) {
    test::writeTinySheet("CARD.PCX");
    ASSERT_TRUE(createGraphics());
    // Handle and names are read while the resources exist, because the expected log is built after
    // the release.
    const platform::SurfaceHandle sheetSurface = graphics.sheetSurface;
    const std::string bitmap = recorder.objectName(graphics.sheetBitmap.value);
    const std::string palette = recorder.objectName(graphics.sheetPalette.value);
    const std::string surfaceName = recorder.objectName(sheetSurface.value);
    recorder.clearLog();
    releaseCardSheet();
    releaseGraphics();
    // A bitmap or font still selected into a surface must not be deleted, so a stock object
    // replaces it first. Fonts and brushes then go in the reverse of their creation order, and
    // surfaces last.
    EXPECT_EQ(recorder.log(), (std::vector<std::string>{
                                  "selectBitmap " + surfaceName + " stockBitmap",
                                  "deleteBitmap " + bitmap,
                                  "selectFont window systemFont",
                                  "deleteFont font(30x16,700,swiss)",
                                  "deleteFont font(20x10,700,swiss)",
                                  "deleteBrush brush(0,0,127)",
                                  "deleteBrush brush(0,127,0)",
                                  "deleteBrush brush(255,0,0)",
                                  "deletePalette " + palette,
                                  "deleteSurface " + surfaceName,
                                  "releaseWindowSurface window",
                              }));
}

}  // namespace
}  // namespace zarvik
