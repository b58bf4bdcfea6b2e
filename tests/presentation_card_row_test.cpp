// Card cells, card places and the banner area, on the recording platform.
#include <gtest/gtest.h>

#include <ostream>

#include "presentation/card_row.h"
#include "tests/recording_fixture.h"

namespace zarvik {
namespace {

// The slot is written as card, face down and wild; cardBack matters only when the slot is face
// down.
struct CellCase {
    const char* name;
    HandSlot slot;
    std::uint32_t cardBack;
    platform::Rect expected;
    friend void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }
};

class SheetCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(SheetCell, ChoosesTheRightCell) {
    EXPECT_EQ(sheetCellFor(GetParam().slot, GetParam().cardBack), GetParam().expected);
}

// The column is the card divided by four and the row the remainder, in cells of 60 by 80: card 50
// gives column 12 and row 2, so 720,160. The joker and the backs share the fifth row, where back 3
// starts at 180. Back 7 ends at 480, where the banner picture begins, so a number such as 9 must
// fall back to back 0 or it would show part of the banner.
INSTANTIATE_TEST_SUITE_P(
    Cells, SheetCell,
    ::testing::Values(CellCase{"AceRow0", {0, 0, 0}, 0, {0, 0, 60, 80}},
                      CellCase{"AceRow1", {1, 0, 0}, 0, {0, 80, 60, 160}},
                      CellCase{"AceRow3", {3, 0, 0}, 0, {0, 240, 60, 320}},
                      CellCase{"KingRow2", {50, 0, 0}, 0, {720, 160, 780, 240}},
                      CellCase{"Joker", {52, 0, 0}, 0, {720, 320, 780, 400}},
                      CellCase{"FaceDownJokerShowsTheBack", {52, 1, 0}, 3, {180, 320, 240, 400}},
                      CellCase{"Back7", {10, 1, 0}, 7, {420, 320, 480, 400}},
                      CellCase{"WildFlagChangesNothing", {10, 0, 1}, 0, {120, 160, 180, 240}},
                      CellCase{"BackOutsideTheSheetShowsBack0", {10, 1, 0}, 9, {0, 320, 60, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

class CardRowTest : public test::RecordingTest {};

TEST_F(CardRowTest, DrawHandStretchesEachCellToItsPlaceInTheRow) {
    createTestGraphics();
    // Looked up from the recorder, so the expected text does not depend on how it names its
    // surfaces.
    const std::string sheet = recorder.objectName(graphics.sheetSurface.value);
    // Set directly, so the test needs no presentation to be chosen first.
    state.table.cardRowY = 80;
    const CardCode codes[5] = {0, 1, 2, 3, 52};
    for (int i = 0; i < 5; ++i) state.slots[i].card = codes[i];
    drawHand();
    // Cards start at 4 + 128 * i and are drawn at twice the cell size, 120 by 160, which leaves
    // gaps of 8. The five codes take all four suit rows and the joker's cell.
    EXPECT_EQ(recorder.log(), (std::vector<std::string>{
                                  "stretchBlt window 4,80,124,240 <- " + sheet + " 0,0,60,80",
                                  "stretchBlt window 132,80,252,240 <- " + sheet + " 0,80,60,160",
                                  "stretchBlt window 260,80,380,240 <- " + sheet + " 0,160,60,240",
                                  "stretchBlt window 388,80,508,240 <- " + sheet + " 0,240,60,320",
                                  "stretchBlt window 516,80,636,240 <- " + sheet + " 720,320,780,400",
                              }));
}

TEST_F(CardRowTest, BannerAreaFollowsThePresentation) {
    createTestGraphics();
    const std::string sheet = recorder.objectName(graphics.sheetSurface.value);
    for (bool casino : {false, true}) {
        state.table.casinoMode = casino ? 0xFFFFFFFFu : 0;
        applyPresentationColours();
        // Leaves only the two banner calls in the log, without anything the colour change may have
        // recorded.
        recorder.clearLog();
        eraseBanner();
        drawBanner();
        // The banner lies 53 below the top of the card row: 80 + 53 = 133 in standard play and 160
        // + 53 = 213 in casino play. It is 54 high in both, and erasing must cover exactly the
        // area that drawing fills.
        const std::string top = casino ? "213" : "133";
        const std::string bottom = casino ? "267" : "187";
        EXPECT_EQ(recorder.log(),
                  (std::vector<std::string>{
                      "fillRect window 210," + top + ",424," + bottom + (casino ? " brush(0,0,127)" : " brush(0,127,0)"),
                      "bitBlt window 210," + top + ",424," + bottom + " <- " + sheet + " 480,320",
                  }));
    }
}

TEST_F(CardRowTest, PresentationColoursSetBackgroundBrushAndRow) {
    createTestGraphics();
    // Casino comes first and standard after it, to show that switching back resets all three
    // values and leaves nothing of the other presentation.
    state.table.casinoMode = 0xFFFFFFFFu;
    applyPresentationColours();
    EXPECT_EQ(state.table.cardRowY, 160);
    EXPECT_EQ(graphics.backgroundBrush, graphics.navyBrush);
    // The surface keeps its own background colour apart from the brush, so both must change
    // together or text and erased areas would differ in colour.
    EXPECT_EQ(recorder.surfaceState(graphics.windowSurface)->backgroundColor, (platform::Rgb{0, 0, 127}));
    state.table.casinoMode = 0;
    applyPresentationColours();
    EXPECT_EQ(state.table.cardRowY, 80);
    EXPECT_EQ(graphics.backgroundBrush, graphics.greenBrush);
    EXPECT_EQ(recorder.surfaceState(graphics.windowSurface)->backgroundColor, (platform::Rgb{0, 127, 0}));
}

}  // namespace
}  // namespace zarvik
