// Styled text on the trainer's views: a line too wide for its view wraps at spaces, never
// inside a word or a card, and a click finds the line it fell on, wrapped or not.
#include <gtest/gtest.h>

#include <optional>

#include "shell/menu_commands.h"
#include "tests/recording_fixture.h"
#include "tests/trainer_fixture.h"
#include "trainer/at_table/trainer_menu.h"
#include "trainer/chart/chart_window.h"
#include "trainer/practice/practice_window.h"
#include "trainer/review/review_window.h"
#include "trainer/at_table/advice_panel.h"
#include "trainer/at_table/options_dialog.h"
#include "trainer/text/text_columns.h"
#include "trainer/views/styled_rows.h"
#include "trainer/views/view_painter.h"

namespace zarvik::test {
namespace {

using platform::Rgb;
using platform::StyledLine;
using platform::StyledText;
using trainer::StyledRow;

constexpr Rgb black{0, 0, 0}, red{200, 0, 0};

// One pixel a character: the widths in the cases are counts of characters.
int characters(std::string_view text, bool) { return static_cast<int>(trainer::characterCount(text)); }

StyledRow row(StyledLine line, int indent) { return StyledRow{std::move(line), indent}; }

TEST(StyledRows, ALineTooWideBreaksAtSpacesOntoIndentedRows) {
    struct Case {
        const char* what;
        StyledLine line;
        int width;
        std::vector<StyledRow> rows;
    };
    const Case cases[] = {
        {"a line that fits stays as it is, runs and all", StyledLine().add("Cost ").add("0.47", red, true), 9,
         {row(StyledLine().add("Cost ").add("0.47", red, true), 0)}},
        {"words fill each row; later rows are narrower by the indent", StyledLine("Your hold is short of the best"), 12,
         {row(StyledLine("Your hold is"), 0), row(StyledLine("short of"), 2), row(StyledLine("the best"), 2)}},
        {"a card in two runs is one word", StyledLine("Best: K").add("♠", red).add(" 10").add("♥", red), 9,
         {row(StyledLine("Best: K").add("♠", red), 0), row(StyledLine("10").add("♥", red), 2)}},
        {"a word wider than a row stands alone", StyledLine("a verylongword b"), 5,
         {row(StyledLine("a"), 0), row(StyledLine("verylongword"), 2), row(StyledLine("b"), 2)}},
        {"spaces that lead the line stay; those at a break go", StyledLine("   1 --  -- J♥", true), 9,
         {row(StyledLine("   1 --", true), 0), row(StyledLine("-- J♥", true), 2)}},
    };
    for (const Case& c : cases) EXPECT_EQ(trainer::rowsOf(c.line, c.width, 2, characters), c.rows) << c.what;
}

class ViewText : public RecordingTest, public platform::SidePanelEvents {
protected:
    void panelClicked(int, int) override {}
    // The recorder's interface fonts are 8 pixels a character and 16 a line: 20 columns
    // between margins of 8.
    static constexpr int margin = 8, lineHeight = 16, viewWidth = 20 * 8 + 2 * margin;
    const StyledText text{StyledLine().add("Heading", black, true),
                          StyledLine("Your hold (>) is 0.4783 coins short of the best."), StyledLine("Next")};
};

TEST_F(ViewText, APainterWrapsToTheViewAndSaysWhereEachLineStands) {
    const trainer::ViewPainter painter(100);
    const platform::View view = recorder.showSidePanel(viewWidth, *this);
    const trainer::DrawnText drawn = painter.draw(view, margin, margin, text);
    EXPECT_EQ(recorder.sidePanel().lines(),
              (std::vector<std::string>{"Heading", "Your hold (>) is", "  0.4783 coins short", "  of the best.", "Next"}));
    EXPECT_EQ(drawn.lineTops, (std::vector<int>{8, 24, 72}));
    EXPECT_EQ(drawn.bottom, 8 + 5 * lineHeight);
    EXPECT_EQ(painter.height(text, viewWidth, margin), 5 * lineHeight);
    const std::pair<int, std::optional<std::size_t>> clicks[] = {
        {7, std::nullopt}, {8, 0}, {30, 1}, {71, 1}, {72, 2}, {87, 2}, {88, std::nullopt}};
    for (const auto& [y, line] : clicks) EXPECT_EQ(drawn.lineAt(y), line) << "a click at y " << y;
}

TEST_F(ViewText, AClickOnTheAdviceFindsTheHoldOfItsLineBelowAWrappedOne) {
    recorder.sidePanelRoomPixels = viewWidth;  // the panel's 48 columns do not fit: its text shrinks, then wraps
    trainer::AdvicePanel panel;
    std::vector<trainer::HoldMask> clicked;
    panel.holdClicked = [&](trainer::HoldMask hold) { clicked.push_back(hold); };
    panel.show(100);
    StyledText advice = text;
    advice.push_back(StyledLine("Hold"));
    panel.setText(advice, {std::nullopt, std::nullopt, 0b00011, 0b11000});
    // Where each line starts, as the painter lays out the text before it.
    const trainer::ViewPainter painter(70);  // the smallest text, which the panel falls back to
    const int width = recorder.sidePanel().width();
    const auto topOf = [&](std::size_t line) {
        return margin + painter.height(StyledText(advice.begin(), advice.begin() + static_cast<long>(line)), width, margin);
    };
    ASSERT_GT(topOf(2) - topOf(1), painter.lineHeight()) << "the long line should wrap";
    recorder.clickSidePanel(20, topOf(2) + 1);
    recorder.clickSidePanel(20, topOf(3) + 1);
    recorder.clickSidePanel(20, topOf(1) + painter.lineHeight() + 1);  // the long line's second row
    EXPECT_EQ(clicked, (std::vector<trainer::HoldMask>{0b00011, 0b11000}));
}
TEST_F(ViewText, TheOptionsSayWhichSizesTheScreenHasNoRoomForAndWhatTheyShowAt) {
    struct Case {
        // Beside the table. The panel needs 48 columns and margins of 8; the recording's columns
        // are 8 pixels at the normal size, in whole pixels: 9 up to 120%, 7 up to 95%.
        int room;
        std::string note;
    } cases[] = {
        {800, ""},
        {48 * 9 + 16, "This screen leaves room beside the table for the advice up to 120% of the normal size: "
                      "Large shows at 120%."},
        {48 * 7 + 16, "This screen leaves room beside the table for the advice up to 95% of the normal size: "
                      "Normal and Large show at 95%."},
        {100, "This screen leaves room beside the table for the advice up to 70% of the normal size: "
              "Small, Normal and Large show at 70%."},
    };
    for (const Case& c : cases) {
        recorder.sidePanelRoomPixels = c.room;
        recorder.dialogScripts.push_back({{platform::cancelIdentifier, {}}});
        EXPECT_EQ(trainer::runOptionsDialog(trainer::TrainerSettings{}), std::nullopt);
        EXPECT_EQ(recorder.dialogCaption(trainer::TextSizeNote), c.note) << "with room for " << c.room;
    }
}

class TrainerWindows : public trainer_play::TrainerTableTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TrainerWindows, EveryWindowKeepsTheCardRowOfTheTableInSight) {
    const bool casino = GetParam();
    start(9, casino ? "[Prefs]\nCasino=4294967295\n" : "");
    command(StrategyChartCommand);
    command(SessionReportCommand);
    command(PractiseCommand);
    const int top = casino ? 160 : 80;
    for (const std::string_view title : {trainer::chartTitle, trainer::reviewTitle, trainer::practiceTitle}) {
        const platform::RecordingPlatform::ToolWindowRecord* window = recorder.toolWindow(title);
        ASSERT_NE(window, nullptr) << title;
        EXPECT_EQ(window->spec.keepClear, (platform::Rect{4, top, 636, top + 160})) << title;
    }
}

INSTANTIATE_TEST_SUITE_P(StandardAndCasino, TrainerWindows, ::testing::Bool());

}  // namespace
}  // namespace zarvik::test
