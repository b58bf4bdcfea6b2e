// The strategy chart at the table, on the recording platform: the chart window worked out off
// the table's thread and following its bet, the printed card, and the chart's lines named in
// the advice and the Strategy check, checked against the chart's own lines.
#include <gtest/gtest.h>

#include "strategy/card_text.h"
#include "strategy/hold_pattern.h"
#include "tests/strategy_test_helpers.h"
#include "tests/trainer_fixture.h"
#include "trainer/analysis/hold_naming.h"
#include "trainer/at_table/trainer_menu.h"
#include "trainer/chart/chart_page.h"
#include "trainer/chart/chart_window.h"
#include "trainer/text/numbers_text.h"

namespace zarvik {
namespace {

using namespace test::trainer_play;

class TrainerChartTest : public TrainerTableTest {
protected:
    std::string chartShown() const {
        const platform::RecordedView* view = recorder.canvasOf(trainer::chartTitle, trainer::ChartWindow::ChartCanvas);
        return view == nullptr ? "" : view->textContent();
    }
    platform::RecordingPlatform::ToolWindowRecord* chartWindow() { return recorder.toolWindow(trainer::chartTitle); }
};

// The line of a hold found by reading the chart's lines from the top, as a player would.
std::optional<std::uint32_t> lineByReading(const strategy::StrategyChart& chart, const std::array<CardCode, handSize>& cards,
                                           HoldMask hold) {
    const strategy::HoldPattern pattern = strategy::patternOf(chart.variation(), cards, hold);
    for (std::uint32_t l = 0; l < chart.lines().size(); ++l)
        for (const strategy::HoldPattern& listed : chart.lines()[l].patterns)
            if (listed == pattern) return l + 1;
    return std::nullopt;
}

TEST_F(TrainerChartTest, TheChartIsWorkedOutBesideTheTableAndFollowsTheBet) {
    recorder.deferBackgroundWork = true;
    start(5);
    command(StrategyChartCommand);
    ASSERT_NE(chartWindow(), nullptr);
    EXPECT_FALSE(chartWindow()->spec.takesKeyboard);
    EXPECT_NE(chartShown().find(std::string(trainer::workingOutTheChart)), std::string::npos) << chartShown();
    EXPECT_TRUE(chartWindow()->disabledButtons.at(trainer::ChartWindow::SavePdfButton));
    recorder.runBackgroundTasks();
    const strategy::StrategyChart& chart = chartOf(JacksOrBetter, 1).chart;
    const std::string shown = chartShown();
    for (std::uint32_t l = 0; l < chart.lines().size(); ++l)
        EXPECT_TRUE(someLineHas(shown, {std::to_string(l + 1), chart.lines()[l].name})) << l + 1 << "\n" << shown;
    EXPECT_NE(shown.find(trainer::printed("%.6f%%", chart.chartReturn() * 100)), std::string::npos);
    EXPECT_NE(shown.find(trainer::printed("%.6f%%", chart.perfectReturn() * 100)), std::string::npos);
    const double cost = chart.costPer1000Games();
    EXPECT_NE(shown.find(trainer::coinsText(cost) + " coins per 1,000 games (" + trainer::costText(cost * 25) + " at 25c)"),
              std::string::npos)
        << shown;
    EXPECT_FALSE(chartWindow()->disabledButtons.at(trainer::ChartWindow::SavePdfButton));

    // Two coins bet: the chart is made again for them.
    send(press(BetButton));
    EXPECT_NE(chartShown().find(std::string(trainer::workingOutTheChart)), std::string::npos) << chartShown();
    recorder.runBackgroundTasks();
    EXPECT_NE(chartShown().find("Strategy chart: Jacks or better \u00b7 25c \u00b7 2 coins"), std::string::npos)
        << chartShown();
}

TEST_F(TrainerChartTest, OnANarrowScreenTheChartStandsBesideTheAdviceAndOpensItsWindowFromThere) {
    recorder.sidePanelRoomPixels = 370;  // a 1024-pixel screen less the table and its frame
    start(5, "[Trainer]\nAdviceWindow=1\n");
    EXPECT_EQ(recorder.sidePanelTabTitles(), (std::vector<std::string>{"Advice", "Chart"}));
    EXPECT_EQ(recorder.sidePanelTabInFront(), platform::firstSidePanelTab) << "the advice stays in front";
    command(StrategyChartCommand);
    EXPECT_EQ(chartWindow(), nullptr) << "no window over the table";
    EXPECT_EQ(recorder.sidePanelTabInFront(), trainer::chartTab);
    const std::string page = recorder.sidePanelPage(trainer::chartTab).textContent();
    const strategy::StrategyChart& chart = chartOf(JacksOrBetter, 1).chart;
    EXPECT_TRUE(someLineHas(page, {"1", chart.lines()[0].name})) << page;
    EXPECT_NE(page.find("Return following the chart"), std::string::npos) << page;
    recorder.clickSidePanelPage(trainer::chartTab, 20, 10);  // "Open the chart in a window..."
    ASSERT_NE(chartWindow(), nullptr);
    command(AdviceWindowCommand);  // the panel goes, and the chart's page with it
    EXPECT_FALSE(recorder.sidePanelShown());
    command(AdviceWindowCommand);
    EXPECT_EQ(recorder.sidePanelTabTitles(), (std::vector<std::string>{"Advice", "Chart"}));
}

TEST_F(TrainerChartTest, SaveAsPdfWritesEveryLineAndSaysWhenItCannot) {
    start(5);
    command(StrategyChartCommand);
    recorder.saveFileAnswers = {std::string("/tmp/card.pdf")};
    chartWindow()->events->buttonPressed(trainer::ChartWindow::SavePdfButton);
    EXPECT_EQ(count("saveFile \"Save strategy chart\" \"Zarvik chart - Jacks or better, 1 coin, Basic.pdf\" \"PDF files (*.pdf)\""),
              1u);
    const platform::PrintedPage* page = recorder.lastPrintedPage();
    ASSERT_NE(page, nullptr);
    const strategy::StrategyChart& chart = chartOf(JacksOrBetter, 1).chart;
    ASSERT_EQ(page->rows.size(), chart.lines().size());
    for (std::size_t l = 0; l < chart.lines().size(); ++l) EXPECT_EQ(page->rows[l][1].plain(), chart.lines()[l].name);
    // Cancelled: nothing written; a write that fails is said.
    chartWindow()->events->buttonPressed(trainer::ChartWindow::SavePdfButton);
    EXPECT_EQ(count("pdf "), 1u);
    recorder.pdfWritesFail = true;
    recorder.saveFileAnswers = {std::string("/nowhere/card.pdf")};
    chartWindow()->events->buttonPressed(trainer::ChartWindow::SavePdfButton);
    EXPECT_EQ(count("messageBox \"Save strategy chart\" \"The strategy chart could not be written to /nowhere/card.pdf.\""),
              1u);
}

TEST_F(TrainerChartTest, TheTierChosenIsShownKeptNamedInTheAdviceAndPrintedOnACard) {
    start(5, "[Trainer]\nAdviceWindow=1\n");
    command(StrategyChartCommand);
    EXPECT_EQ(chartWindow()->choices.at(trainer::ChartWindow::TierChoice), static_cast<int>(strategy::ChartTier::Basic));
    EXPECT_TRUE(chartWindow()->disabledButtons.at(trainer::ChartWindow::SaveCardButton)) << "a card for a Beginner chart only";
    // Greyed out, it says why, in its tooltip and under the chart.
    const std::string why = "An index card holds a Beginner chart only: choose Beginner to save one.";
    EXPECT_EQ(chartWindow()->buttonTips.at(trainer::ChartWindow::SaveCardButton), why);
    EXPECT_NE(chartShown().find(why), std::string::npos) << chartShown();
    chartWindow()->events->choiceMade(trainer::ChartWindow::TierChoice, static_cast<int>(strategy::ChartTier::Beginner));
    EXPECT_NE(chartShown().find("Beginner tier"), std::string::npos) << chartShown();
    EXPECT_NE(readIni().find("ChartTier=beginner"), std::string::npos) << readIni();
    EXPECT_FALSE(chartWindow()->disabledButtons.at(trainer::ChartWindow::SaveCardButton));
    EXPECT_EQ(chartWindow()->buttonTips.at(trainer::ChartWindow::SaveCardButton), "");
    EXPECT_EQ(chartShown().find(why), std::string::npos) << chartShown();

    // The advice names the lines of the Beginner chart.
    const auto beginner = *trainer::makeMachineChart({JacksOrBetter, 1, 0}, strategy::ChartTier::Beginner, {});
    send(press(DealButton));
    const auto deal = analysisOf(JacksOrBetter, 1, state.record.progressiveMeter(), tableCards());
    const auto line = trainer::lineOfHold(beginner->chart, deal.key.cards, deal.best().kept);
    ASSERT_TRUE(line.has_value());
    EXPECT_NE(panelText().find("The best hold is " + line->text()), std::string::npos) << panelText();

    recorder.saveFileAnswers = {std::string("/tmp/card.pdf")};
    chartWindow()->events->buttonPressed(trainer::ChartWindow::SaveCardButton);
    EXPECT_EQ(count("saveFile \"Save strategy chart\" \"Zarvik chart - Jacks or better, 1 coin, Beginner card.pdf\""), 1u);
    ASSERT_NE(recorder.lastPrintedPage(), nullptr);
    EXPECT_EQ(recorder.lastPrintedPage()->paper, platform::Paper::IndexCard);
    EXPECT_EQ(recorder.lastPrintedPage()->title, "Zarvik Beginner strategy chart");
}

TEST_F(TrainerChartTest, TheAdviceAndTheCheckNameTheChartsLines) {
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.shortfall(0b11111u) > 0.05; });
    start(tick, "[Trainer]\nAdviceWindow=1\nWarn=1\n");
    send(press(DealButton));
    const auto deal = analysisOf(JacksOrBetter, 1, state.record.progressiveMeter(), firstDeal(tick, JacksOrBetter));
    const strategy::StrategyChart& chart = chartOf(JacksOrBetter, 1).chart;
    const auto bestLine = lineByReading(chart, deal.key.cards, deal.best().kept);
    ASSERT_TRUE(bestLine.has_value()) << "the best hold of a deal worth drawing to is on the chart";
    const std::string text = panelText();
    EXPECT_NE(text.find("The best hold is line " + std::to_string(*bestLine) + ": " + chart.lines()[*bestLine - 1].name),
              std::string::npos)
        << text;
    const auto markedLine = lineByReading(chart, deal.key.cards, 0b11111u);
    EXPECT_NE(text.find("Your hold (>) is " + (markedLine ? "line " + std::to_string(*markedLine) + ": " +
                                                                chart.lines()[*markedLine - 1].name
                                                          : std::string(trainer::notOnTheChart))),
              std::string::npos)
        << text;
    send(press(DealButton));  // the check names both lines
    const auto questions = recorder.entries({"question"});
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("the best is line " + std::to_string(*bestLine) + ": "), std::string::npos)
        << questions[0];
}

TEST(TrainerChartReading, AnExceptionIsSaidAndTheChartsHoldIsTheOneItLists) {
    const trainer::MachineChart& machine = chartOf(JacksOrBetter, 5);
    ASSERT_FALSE(machine.chart.exceptions().empty());
    const strategy::ChartException& e = machine.chart.exceptions().front();
    const trainer::DealKey key{JacksOrBetter, 5, 0, e.cards};
    const trainer::ChartReading reading = trainer::readDeal(machine, key);
    EXPECT_TRUE(reading.exception);
    EXPECT_EQ(reading.chartHold, e.chartHold);
    ASSERT_TRUE(reading.chartLine.has_value());
    EXPECT_EQ(reading.chartLine->number, *lineByReading(machine.chart, e.cards, e.chartHold));
    const auto deal = analysisOf(JacksOrBetter, 5, 0, e.cards);
    EXPECT_EQ(deal.best().kept, e.bestHold);
    const std::string advice = platform::plainText(trainer::dealAdvice(deal, e.chartHold, quarterStyle(), &reading).text);
    EXPECT_NE(advice.find("Perfect play here is an exception to line " + std::to_string(reading.chartLine->number)),
              std::string::npos)
        << advice;
    // An ordinary deal is no exception: the chart plays its best hold.
    const trainer::DealKey plain{JacksOrBetter, 5, 0,
                                 test::cardsOf("As Ks Qs Js 2h")};
    const trainer::ChartReading straightForward = trainer::readDeal(machine, plain);
    EXPECT_FALSE(straightForward.exception);
    EXPECT_EQ(straightForward.chartHold, 0b01111u);
}

}  // namespace
}  // namespace zarvik
