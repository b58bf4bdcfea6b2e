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
#include "trainer/analysis/meter_bands.h"
#include "trainer/text/chart_text.h"
#include "trainer/text/chart_words.h"
#include "trainer/text/numbers_text.h"
#include "trainer/text/practice_text.h"

namespace zarvik {
namespace {

using namespace test::trainer_play;

// Drives the trainer through the recording platform and checks what the strategy chart shows,
// prints and adds to the advice, then checks the chart functions directly. The table tests set up
// the recorder, start the table with its settings, send commands or button presses, and read back
// windows, side panel pages, log entries and printed pages. Expected values come from charts and
// analyses made apart from the running table. The plain tests towards the end need no table and
// work on charts and deal keys alone.
class TrainerChartTest : public TrainerTableTest {
protected:
    // Gives an empty string when the chart's canvas is not there, so a search for expected words
    // fails with a message instead of crashing. A check that words are absent would pass on that
    // empty string, so it needs a window known to be open.
    std::string chartShown() const {
        const platform::RecordedView* view = recorder.canvasOf(trainer::chartTitle, trainer::ChartWindow::ChartCanvas);
        return view == nullptr ? "" : view->textContent();
    }
    // Looked up by title on each call, and null when no chart window is open. Call it again after
    // opening or closing rather than keeping the pointer.
    platform::RecordingPlatform::ToolWindowRecord* chartWindow() { return recorder.toolWindow(trainer::chartTitle); }
};

// The line of a hold found by reading the chart's lines from the top, as a player would.
std::optional<std::uint32_t> lineByReading(const strategy::StrategyChart& chart, const std::array<CardCode, handSize>& cards,
                                           HoldMask hold) {
    // A hold is compared by its pattern, not its cards, so one listed pattern covers many deals.
    // The first match from the top wins. The result counts from 1, so callers subtract 1 to index
    // lines(), and it is empty when no line lists the pattern. The search runs through the whole
    // chart and pays no heed to sections; the callers here use it on Jacks or better charts.
    const strategy::HoldPattern pattern = strategy::patternOf(chart.variation(), cards, hold);
    for (std::uint32_t l = 0; l < chart.lines().size(); ++l)
        for (const strategy::HoldPattern& listed : chart.lines()[l].patterns)
            if (listed == pattern) return l + 1;
    return std::nullopt;
}

TEST_F(TrainerChartTest, TheChartIsWorkedOutBesideTheTableAndFollowsTheBet) {
    // Holds the chart's work in a queue until runBackgroundTasks. Without it the chart could be
    // ready at once and the notice shown meanwhile would never be seen.
    recorder.deferBackgroundWork = true;
    start(5);
    command(StrategyChartCommand);
    ASSERT_NE(chartWindow(), nullptr);
    EXPECT_FALSE(chartWindow()->spec.takesKeyboard);
    EXPECT_NE(chartShown().find(std::string(trainer::workingOutTheChart)), std::string::npos) << chartShown();
    // There is no finished chart to write yet, so saving stays off until the work has run; the
    // same button is checked again once it has.
    EXPECT_TRUE(chartWindow()->disabledButtons.at(trainer::ChartWindow::SavePdfButton));
    recorder.runBackgroundTasks();
    // The start leaves one coin bet, so the expected chart is the one-coin one with no meter.
    const strategy::StrategyChart& chart = chartOf(JacksOrBetter, 1).chart;
    const std::string shown = chartShown();
    for (std::uint32_t l = 0; l < chart.lines().size(); ++l)
        EXPECT_TRUE(someLineHas(shown, {std::to_string(l + 1), chart.lines()[l].name})) << l + 1 << "\n" << shown;
    // The returns are fractions, so 0.995 is looked for as 99.500000%.
    EXPECT_NE(shown.find(trainer::printed("%.6f%%", chart.chartReturn() * 100)), std::string::npos);
    EXPECT_NE(shown.find(trainer::printed("%.6f%%", chart.perfectReturn() * 100)), std::string::npos);
    // The cost is in coins; multiplied by 25 it becomes cents for a 25c machine, so 2 coins would
    // be passed to costText as 50.
    const double cost = chart.costPer1000Games();
    EXPECT_NE(shown.find(trainer::coinsText(cost) + " coins per 1,000 games (" + trainer::costText(cost * 25) + " at 25c)"),
              std::string::npos)
        << shown;
    EXPECT_FALSE(chartWindow()->disabledButtons.at(trainer::ChartWindow::SavePdfButton));

    // Two coins bet: the chart is made again for them.
    send(press(BetButton));
    // Work is still deferred, so the new bet must replace the finished one-coin chart with the
    // notice at once, rather than leave lines for the wrong bet on show.
    EXPECT_NE(chartShown().find(std::string(trainer::workingOutTheChart)), std::string::npos) << chartShown();
    recorder.runBackgroundTasks();
    EXPECT_NE(chartShown().find("Strategy chart: Jacks or better \u00b7 25c \u00b7 2 coins"), std::string::npos)
        << chartShown();
}

TEST_F(TrainerChartTest, OnANarrowScreenTheChartStandsBesideTheAdviceAndOpensItsWindowFromThere) {
    recorder.sidePanelRoomPixels = 370;  // a 1024-pixel screen less the table and its frame
    // AdviceWindow=1 has the side panel open from the start, so its tabs can be read before any
    // command is sent.
    start(5, "[Trainer]\nAdviceWindow=1\n");
    EXPECT_EQ(recorder.sidePanelTabTitles(), (std::vector<std::string>{"Advice", "Chart"}));
    EXPECT_EQ(recorder.sidePanelTabInFront(), platform::firstSidePanelTab) << "the advice stays in front";
    command(StrategyChartCommand);
    EXPECT_EQ(chartWindow(), nullptr) << "no window over the table";
    // The same command that opens a window elsewhere only turns to the tab here, because the chart
    // already has a page beside the table.
    EXPECT_EQ(recorder.sidePanelTabInFront(), trainer::chartTab);
    const std::string page = recorder.sidePanelPage(trainer::chartTab).textContent();
    const strategy::StrategyChart& chart = chartOf(JacksOrBetter, 1).chart;
    EXPECT_TRUE(someLineHas(page, {"1", chart.lines()[0].name})) << page;
    EXPECT_NE(page.find("Return following the chart"), std::string::npos) << page;
    // The point is in the page's own coordinates and falls on the link at its top.
    recorder.clickSidePanelPage(trainer::chartTab, 20, 10);  // "Open the chart in a window..."
    ASSERT_NE(chartWindow(), nullptr);
    command(AdviceWindowCommand);  // the panel goes, and the chart's page with it
    EXPECT_FALSE(recorder.sidePanelShown());
    // The command works as a switch: the first call took the panel away, and this one must bring
    // it back with both tabs, not the advice alone.
    command(AdviceWindowCommand);
    EXPECT_EQ(recorder.sidePanelTabTitles(), (std::vector<std::string>{"Advice", "Chart"}));
}

TEST_F(TrainerChartTest, TheChartsTabOffersTheTierChoiceKeptWithTheWindows) {
    recorder.sidePanelRoomPixels = 370;
    start(5, "[Trainer]\nAdviceWindow=1\nChartTier=recreational\n");
    // The offered names are compared in order because a choice is passed as its position, which
    // must equal the number of the ChartTier it stands for.
    std::vector<std::string> offered(trainer::tierChoices.begin(), trainer::tierChoices.end());
    EXPECT_EQ(recorder.sidePanelChoices(trainer::chartTab), offered);
    EXPECT_EQ(recorder.sidePanelChoice(trainer::chartTab), static_cast<int>(strategy::ChartTier::Recreational));
    command(StrategyChartCommand);
    // Compares the page with a chart made separately for the tier. Both ends are checked: the
    // first line, and the last with the line count as its number, so a page still holding a chart
    // that ends differently is caught. The local pointer keeps the chart alive while the reference
    // into it is used.
    const auto pageShows = [&](strategy::ChartTier tier) {
        const std::string page = recorder.sidePanelPage(trainer::chartTab).textContent();
        const auto made = *trainer::makeMachineChart({JacksOrBetter, 1, 0}, tier, {});
        const strategy::StrategyChart& chart = made->chart;
        return someLineHas(page, {"1", chart.lines()[0].name}) &&
               someLineHas(page, {std::to_string(chart.lines().size()), chart.lines().back().name});
    };
    EXPECT_TRUE(pageShows(strategy::ChartTier::Recreational));
    // Measured while the Recreational chart is drawn, since the choice below redraws the page with
    // a shorter one.
    const int longerChart = recorder.sidePanelPage(trainer::chartTab).height();

    // Chosen on the tab: kept, drawn there, and the window opens on it.
    recorder.chooseSidePanelOption(trainer::chartTab, static_cast<int>(strategy::ChartTier::Beginner));
    // The page must shrink with its chart; a height kept from the longer one would leave blank
    // space below the last line.
    EXPECT_LT(recorder.sidePanelPage(trainer::chartTab).height(), longerChart) << "no white to scroll to";
    EXPECT_NE(readIni().find("ChartTier=beginner"), std::string::npos) << readIni();
    EXPECT_TRUE(pageShows(strategy::ChartTier::Beginner));
    EXPECT_EQ(recorder.sidePanelTabInFront(), trainer::chartTab) << "the page stays in front";
    recorder.clickSidePanelPage(trainer::chartTab, 20, 10);
    ASSERT_NE(chartWindow(), nullptr);
    // The window is opened only after the choice on the tab, so it must take its tier from the
    // kept setting and not from a default.
    EXPECT_EQ(chartWindow()->choices.at(trainer::ChartWindow::TierChoice), static_cast<int>(strategy::ChartTier::Beginner));
    // Chosen in the window: the tab follows.
    chartWindow()->events->choiceMade(trainer::ChartWindow::TierChoice, static_cast<int>(strategy::ChartTier::Advanced));
    // The other direction: a choice made in the window must reach the tab's selector, its page and
    // the settings file, so that the two never show different tiers.
    EXPECT_EQ(recorder.sidePanelChoice(trainer::chartTab), static_cast<int>(strategy::ChartTier::Advanced));
    EXPECT_TRUE(pageShows(strategy::ChartTier::Advanced));
    EXPECT_NE(readIni().find("ChartTier=advanced"), std::string::npos) << readIni();
}

TEST_F(TrainerChartTest, WhileTheChartIsWorkedOutTheTabNamesTheTierAsked) {
    recorder.sidePanelRoomPixels = 370;
    recorder.deferBackgroundWork = true;
    start(5, "[Trainer]\nAdviceWindow=1\n");
    recorder.chooseSidePanelTab(trainer::chartTab);
    // The queue is not run in this test, so the page must take the tier's name from the choice
    // itself, not from a finished chart.
    recorder.chooseSidePanelOption(trainer::chartTab, static_cast<int>(strategy::ChartTier::Advanced));
    const std::string page = recorder.sidePanelPage(trainer::chartTab).textContent();
    EXPECT_NE(page.find("Advanced tier"), std::string::npos) << page;
    EXPECT_NE(page.find(std::string(trainer::workingOutTheChart)), std::string::npos) << page;
}

TEST_F(TrainerChartTest, DuringADealTheChartOpensWithoutHidingTheAdvice) {
    recorder.sidePanelRoomPixels = 370;
    start(5, "[Trainer]\nAdviceWindow=1\n");
    // The cards are now dealt and the hold is still to be chosen, which is when the advice is
    // needed; the command must therefore leave its tab in front.
    send(press(DealButton));
    command(StrategyChartCommand);
    EXPECT_EQ(recorder.sidePanelTabInFront(), platform::firstSidePanelTab) << "the advice stays in sight";
    ASSERT_NE(chartWindow(), nullptr) << "the chart opens in its window";
    EXPECT_FALSE(chartWindow()->spec.takesKeyboard);
    EXPECT_EQ(chartWindow()->spec.keepClear, (platform::Rect{4, 80, 636, 240})) << "the cards stay in sight";
    // Between games the same command brings its page forward, as before.
    chartWindow()->events->closeAsked();
    // The second press draws and ends the game, so the command below is given between games.
    send(press(DealButton));
    // The window has to be gone first, or the last check could not tell a window left open from
    // one opened by the command.
    ASSERT_EQ(chartWindow(), nullptr);
    command(StrategyChartCommand);
    EXPECT_EQ(recorder.sidePanelTabInFront(), trainer::chartTab);
    EXPECT_EQ(chartWindow(), nullptr);
}

TEST_F(TrainerChartTest, SaveAsPdfWritesEveryLineAndSaysWhenItCannot) {
    // Background work is not deferred here, so the chart is finished and can be saved as soon as
    // its window opens.
    start(5);
    command(StrategyChartCommand);
    // One answer serves one dialog. The second press finds none left, which stands for the player
    // cancelling.
    recorder.saveFileAnswers = {std::string("/tmp/card.pdf")};
    chartWindow()->events->buttonPressed(trainer::ChartWindow::SavePdfButton);
    // The suggested name carries the game, the bet and the tier, so charts saved for different
    // machines do not share a name.
    EXPECT_EQ(count("saveFile \"Save strategy chart\" \"Zarvik chart - Jacks or better, 1 coin, Basic.pdf\" \"PDF files (*.pdf)\""),
              1u);
    const platform::PrintedPage* page = recorder.lastPrintedPage();
    ASSERT_NE(page, nullptr);
    const strategy::StrategyChart& chart = chartOf(JacksOrBetter, 1).chart;
    // Must hold before the loop, which indexes the printed rows by the chart's lines. The name is
    // the second cell of a row.
    ASSERT_EQ(page->rows.size(), chart.lines().size());
    for (std::size_t l = 0; l < chart.lines().size(); ++l) EXPECT_EQ(page->rows[l][1].plain(), chart.lines()[l].name);
    // Cancelled: nothing written; a write that fails is said.
    chartWindow()->events->buttonPressed(trainer::ChartWindow::SavePdfButton);
    // Still the one entry from the first save, which shows that the cancelled dialog wrote
    // nothing.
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
    // The settings name no ChartTier, so this is the tier used by default.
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
    // Once the button works the reason must go from both places, the tooltip and the text under
    // the chart.
    EXPECT_EQ(chartWindow()->buttonTips.at(trainer::ChartWindow::SaveCardButton), "");
    EXPECT_EQ(chartShown().find(why), std::string::npos) << chartShown();

    // The advice names the lines of the Beginner chart.
    const auto beginner = *trainer::makeMachineChart({JacksOrBetter, 1, 0}, strategy::ChartTier::Beginner, {});
    send(press(DealButton));
    // Analyses the cards now on the table, so it has to follow the deal.
    const auto deal = analysisOf(JacksOrBetter, 1, paidMeter(), tableCards());
    const auto line = trainer::lineOfHold(beginner->chart, deal.key.cards, deal.best().kept);
    ASSERT_TRUE(line.has_value());
    EXPECT_NE(panelText().find("The best hold is " + line->text()), std::string::npos) << panelText();

    recorder.saveFileAnswers = {std::string("/tmp/card.pdf")};
    chartWindow()->events->buttonPressed(trainer::ChartWindow::SaveCardButton);
    EXPECT_EQ(count("saveFile \"Save strategy chart\" \"Zarvik chart - Jacks or better, 1 coin, Beginner card.pdf\""), 1u);
    ASSERT_NE(recorder.lastPrintedPage(), nullptr);
    // The card button prints on index card paper under its own title, which tells it apart from
    // the PDF of the whole chart.
    EXPECT_EQ(recorder.lastPrintedPage()->paper, platform::Paper::IndexCard);
    EXPECT_EQ(recorder.lastPrintedPage()->title, "Zarvik Beginner strategy chart");
}

TEST_F(TrainerChartTest, TheAdviceAndTheCheckNameTheChartsLines) {
    // Looks for a deal where keeping all five cards falls more than 0.05 short of the best hold.
    // No card is turned before the second press, so all five count as held, and the shortfall is
    // what makes the Strategy check ask its question.
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.shortfall(0b11111u) > 0.05; });
    start(tick, "[Trainer]\nAdviceWindow=1\nWarn=1\n");
    send(press(DealButton));
    const auto deal = analysisOf(JacksOrBetter, 1, paidMeter(), firstDeal(tick, JacksOrBetter));
    const strategy::StrategyChart& chart = chartOf(JacksOrBetter, 1).chart;
    const auto bestLine = lineByReading(chart, deal.key.cards, deal.best().kept);
    ASSERT_TRUE(bestLine.has_value()) << "the best hold of a deal worth drawing to is on the chart";
    const std::string text = panelText();
    EXPECT_NE(text.find("The best hold is line " + std::to_string(*bestLine) + ": " + chart.lines()[*bestLine - 1].name),
              std::string::npos)
        << text;
    // Holding all five may match no line of the chart, so the expected words are either the line
    // or the phrase for a hold that is not listed.
    const auto markedLine = lineByReading(chart, deal.key.cards, 0b11111u);
    EXPECT_NE(text.find("Your hold (>) is " + (markedLine ? "line " + std::to_string(*markedLine) + ": " +
                                                                chart.lines()[*markedLine - 1].name
                                                          : std::string(trainer::notOnTheChart))),
              std::string::npos)
        << text;
    send(press(DealButton));  // the check names both lines
    const auto questions = recorder.entries({"question"});
    // Exactly one question is expected; the assert also guards the indexing below.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("the best is line " + std::to_string(*bestLine) + ": "), std::string::npos)
        << questions[0];
}

TEST(TrainerChartReading, AnExceptionIsSaidAndTheChartsHoldIsTheOneItLists) {
    const trainer::MachineChart& machine = chartOf(JacksOrBetter, 5);
    // The test takes the first exception, so the chart must have at least one.
    ASSERT_FALSE(machine.chart.exceptions().empty());
    const strategy::ChartException& e = machine.chart.exceptions().front();
    // The meter is 0 because chartOf makes its charts without one; the deal has to match the
    // machine of the chart that reads it.
    const trainer::DealKey key{JacksOrBetter, 5, 0, e.cards};
    const trainer::ChartReading reading = trainer::readDeal(machine, key);
    EXPECT_TRUE(reading.exception);
    EXPECT_EQ(reading.chartHold, e.chartHold);
    ASSERT_TRUE(reading.chartLine.has_value());
    // The line number given by the trainer is checked against a plain search of the chart, so the
    // two ways of finding it must agree.
    EXPECT_EQ(reading.chartLine->number, *lineByReading(machine.chart, e.cards, e.chartHold));
    const auto deal = analysisOf(JacksOrBetter, 5, 0, e.cards);
    // The exception's own record of the best hold must agree with a full analysis of the same
    // cards.
    EXPECT_EQ(deal.best().kept, e.bestHold);
    const std::string said = trainer::exceptionText(deal, reading);
    const std::string chartSays = "The chart says line " + std::to_string(reading.chartLine->number) + ": " +
                                  machine.chart.lines()[*lineByReading(machine.chart, e.cards, e.chartHold) - 1].name +
                                  ", keep ";
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with these words.
    EXPECT_EQ(said.rfind(chartSays, 0), 0u) << said;
    // What the deal gains by leaving the chart: the best hold's expected pay less that of the
    // chart's hold.
    const std::string more = " pays " + trainer::coinsText(deal.best().expectedPay() - deal.of(e.chartHold).expectedPay()) +
                             " coins more.";
    EXPECT_NE(said.find(". This deal is an exception: keeping "), std::string::npos) << said;
    EXPECT_EQ(said.substr(said.size() - more.size()), more) << said;
    // The advice, the check and the practice say it; following the chart there is no "Wrong".
    const std::string advice = platform::plainText(trainer::dealAdvice(deal, e.chartHold, quarterStyle(), &reading).text);
    EXPECT_NE(advice.find("This deal is an exception"), std::string::npos) << advice;
    const std::string check = platform::plainText(trainer::strategyCheckText(deal, e.chartHold, 25, &reading));
    EXPECT_NE(check.find("This deal is an exception"), std::string::npos) << check;
    // Steps up from holding nothing to the first hold that is neither the chart's nor the best and
    // loses more than 1e-6. The margin passes over holds that tie with the best, which would not
    // be called wrong. If mask 0 were the chart's hold and mask 1 lost 0.2, the search would stop
    // at 1.
    HoldMask worst = 0;
    while (worst == e.chartHold || worst == e.bestHold || !(deal.shortfall(worst) > 1e-6)) ++worst;
    struct Case {
        HoldMask marked;
        std::string verdict;
    } cases[] = {{e.chartHold, "Right by the chart: your hold is "},
                 {e.bestHold, "Right: as good as the best hold."},
                 {worst, "Wrong: your hold is "}};
    // The first line of the verdict depends on the hold marked, but the second must be the same
    // account of the exception in all three cases.
    for (const Case& c : cases) {
        const platform::StyledText verdict = trainer::verdictText(deal, c.marked, 25, &reading);
        ASSERT_EQ(verdict.size(), 2u);
        const std::string first = platform::plainText({verdict[0]});
        EXPECT_EQ(first.rfind(c.verdict, 0), 0u) << first;
        EXPECT_EQ(platform::plainText({verdict[1]}), said + "\n");
    }
    // An ordinary deal is no exception: the chart plays its best hold.
    const trainer::DealKey plain{JacksOrBetter, 5, 0,
                                 test::cardsOf("As Ks Qs Js 2h")};
    const trainer::ChartReading straightForward = trainer::readDeal(machine, plain);
    EXPECT_FALSE(straightForward.exception);
    // The lowest bit is the first card, so 0b01111 keeps the four spades and throws the 2h in the
    // last place.
    EXPECT_EQ(straightForward.chartHold, 0b01111u);
}

TEST(TrainerChartBands, AChartIsMadeForTheMachinesPayTableOrForABandOfAProgressiveMeter) {
    using trainer::MachineKey;
    struct Case {
        MachineKey machine;
        // The meter the chart is worked out for, the middle of its band: 0 to 999 gives 500, and
        // 1000 to 1999 gives 1500. The last band is cut short by the largest 32-bit number, so it
        // starts at 4294967000 and holds 296 values; half of that is 148, giving 4294967148.
        std::uint32_t chartMeter;
        // Empty when the meter plays no part in the chart, either because the machine is not
        // progressive or because fewer than five coins are bet.
        std::optional<trainer::MeterBand> band;
    } cases[] = {
        {{JacksOrBetter, 5, 0, false}, 0, std::nullopt},
        {{JacksOrBetter, 5, 1000, false}, 0, std::nullopt},
        {{JacksOrBetter, 4, 1500, true}, 0, std::nullopt},  // below five coins the meter pays nothing
        {{JacksOrBetter, 5, 0, true}, 500, trainer::MeterBand{0, 999}},
        {{JacksOrBetter, 5, 999, true}, 500, trainer::MeterBand{0, 999}},
        {{JacksOrBetter, 5, 1000, true}, 1500, trainer::MeterBand{1000, 1999}},
        {{DeucesWild, 5, 4294967295u, true}, 4294967295u - 295 + 148, trainer::MeterBand{4294967000u, 4294967295u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.machine.coins << " coins, meter " << c.machine.meter
                                        << (c.machine.progressive ? ", progressive" : ""));
        EXPECT_EQ(trainer::chartKeyOf(c.machine).meter, c.chartMeter);
        EXPECT_EQ(trainer::meterBandOf(c.machine), c.band);
    }
    // Without Progressive one chart serves every meter; with it, one per band.
    for (std::uint32_t meter = 0; meter <= 1000; meter += 50) {
        // The meter is dropped from the key on a machine that is not progressive, so 0 and 1000
        // lead to the same chart.
        EXPECT_EQ(trainer::chartKeyOf({JacksOrBetter, 5, meter, false}), trainer::chartKeyOf({JacksOrBetter, 5, 0, false}));
        // Compares two yes-or-no answers: the keys must match exactly while the meter is in the
        // first band. At 950 both sides are true; at 1000, the last step, both are false.
        EXPECT_EQ(trainer::chartKeyOf({JacksOrBetter, 5, meter, true}) == trainer::chartKeyOf({JacksOrBetter, 5, 0, true}),
                  meter < trainer::meterBandCoins);
    }
}

TEST(TrainerChartBands, ADealIsReadByTheChartOfItsOwnBandAndItsHeadingNamesTheBand) {
    // A meter of 1200 falls in the band from 1000 to 1999, so the key carries 1500 and not 1200.
    const auto made = trainer::makeMachineChart(trainer::chartKeyOf({JacksOrBetter, 5, 1200, true}),
                                                strategy::ChartTier::Basic, {});
    ASSERT_TRUE(made.has_value());
    const trainer::MachineChart& chart = **made;
    const auto cards = test::cardsOf("As Ks Qs Js 2h");
    // Both ends of the band belong to it: 1000 and 1999 are accepted, and 2000 is the first meter
    // refused.
    EXPECT_TRUE(trainer::isChartOfDeal(chart, {JacksOrBetter, 5, 1000, cards, true}));
    EXPECT_TRUE(trainer::isChartOfDeal(chart, {JacksOrBetter, 5, 1999, cards, true}));
    EXPECT_FALSE(trainer::isChartOfDeal(chart, {JacksOrBetter, 5, 2000, cards, true})) << "the next band has its own";
    EXPECT_FALSE(trainer::isChartOfDeal(chart, {JacksOrBetter, 5, 0, cards, false})) << "a pay table's chart";
    // The reverse of the case above: a chart made for no meter must not be used for a progressive
    // five-coin deal.
    EXPECT_FALSE(trainer::isChartOfDeal(*sharedChartOf(JacksOrBetter, 5), {JacksOrBetter, 5, 1500, cards, true}));

    const trainer::Machine table{JacksOrBetter, 2, 5, 1234, true};
    // The table's meter stands at 1234, yet the heading gives the whole band, since the chart
    // serves every meter in it. The heading is the first line of the text.
    const std::string heading = platform::plainText({trainer::chartText(chart.chart, trainer::chartMachine(table, chart), 80)[0]});
    EXPECT_EQ(heading, "Strategy chart: Jacks or better \u00b7 25c \u00b7 5 coins \u00b7 meter 1,000 to 1,999 \u00b7 Basic tier\n");
    const std::string plain = platform::plainText(
        {trainer::chartText(sharedChartOf(JacksOrBetter, 5)->chart,
                            trainer::chartMachine(table, *sharedChartOf(JacksOrBetter, 5)), 80)[0]});
    EXPECT_EQ(plain, "Strategy chart: Jacks or better \u00b7 25c \u00b7 5 coins \u00b7 Basic tier\n")
        << "a chart made for no meter names none";
}

TEST(TrainerChartSections, LinesAreNumberedWithinTheirSectionAndNamedWhole) {
    const trainer::MachineChart& machine = chartOf(DeucesWild, 5);
    const strategy::StrategyChart& chart = machine.chart;
    // With a single section, numbering within the section and through the whole chart would look
    // alike, and the test would prove nothing.
    ASSERT_GT(chart.sections().size(), 1u);
    for (std::uint32_t s = 0; s < chart.sections().size(); ++s) {
        const strategy::ChartSection& section = chart.sections()[s];
        for (std::uint32_t n = 0; n < section.lines.size(); ++n) {
            const auto named = trainer::lineInSection(chart, s, section.lines[n]);
            ASSERT_TRUE(named.has_value());
            EXPECT_EQ(named->text(), section.name + ", line " + std::to_string(n + 1) + ": " +
                                         chart.lines()[section.lines[n]].name);
        }
    }
    // A one-deuce deal names the lines of its own section; the window numbers each section from 1.
    const auto cards = test::cardsOf("2s 7h 8h 9h Kc");
    const trainer::ChartReading reading = trainer::readDeal(machine, {DeucesWild, 5, 0, cards});
    ASSERT_TRUE(reading.chartLine.has_value());
    EXPECT_EQ(reading.chartLine->section, chart.sections()[chart.sectionOf(cards)].name);
    // The 2s is the only deuce among the five cards, which settles the section.
    EXPECT_EQ(reading.chartLine->section, "One deuce");
    std::vector<std::string> shown;
    for (const platform::StyledLine& line : trainer::chartText(chart, {DeucesWild, 2, 5, 0}, 120))
        shown.push_back(line.plain());
    std::size_t sectionsNumberedFromOne = 0;
    // The bound leaves two more lines after a section's name, because the first numbered line may
    // come after a row of column headings.
    for (std::size_t i = 0; i + 2 < shown.size(); ++i)
        for (const strategy::ChartSection& section : chart.sections())
            if (!section.name.empty() && shown[i] == section.name) {
                // A row that starts with "  #" is the column heading, so the line after it is
                // taken instead.
                const std::string& first = shown[i + 1].rfind("  #", 0) == 0 ? shown[i + 2] : shown[i + 1];
                // The space after the 1 matters: it keeps a line numbered 10 or more from passing
                // as the first.
                if (first.rfind("  1 ", 0) == 0) ++sectionsNumberedFromOne;
            }
    EXPECT_EQ(sectionsNumberedFromOne, chart.sections().size());
}

TEST(TrainerChartWords, TheCardDefinesItsHighCardsWildCardsAndSections) {
    // A missing term gives a fixed phrase instead of failing, so that tests can also check that a
    // chart leaves a word undefined.
    const auto meaningOf = [](const trainer::ChartWordList& words, const std::string& term) {
        for (const auto& [t, meaning] : words)
            if (t == term) return meaning;
        return std::string("not defined");
    };
    const auto jacks = trainer::chartWords(chartOf(JacksOrBetter, 5).chart);
    EXPECT_EQ(meaningOf(jacks, "high card"), "a card whose pair pays: J, Q, K or A.");
    EXPECT_EQ(meaningOf(jacks, "deuce"), "not defined");
    // A pair of tens pays in this game, so the 10 joins the high cards; the meaning must follow
    // the pay table and not be one fixed list.
    const auto tens = trainer::chartWords(chartOf(TensOrBetter, 5).chart);
    EXPECT_EQ(meaningOf(tens, "high card"), "a card whose pair pays: 10, J, Q, K or A.");
    const auto deuces = trainer::chartWords(chartOf(DeucesWild, 5).chart);
    EXPECT_EQ(meaningOf(deuces, "high card"), "not defined") << "no pair pays in Deuces wild";
    EXPECT_NE(meaningOf(deuces, "deuce").find("wild"), std::string::npos);
    // Section names need defining too, since a player picks the section by counting the deuces in
    // the hand.
    EXPECT_NE(meaningOf(deuces, "One deuce").find("exactly one deuce"), std::string::npos);
    EXPECT_NE(meaningOf(deuces, "No deuces").find("no deuces"), std::string::npos);
}

}  // namespace
}  // namespace zarvik
