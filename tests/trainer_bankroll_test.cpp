// The bankroll window at the table, on the recording platform: its figures in money and in
// bets against the engine's own, typed and chosen inputs kept in [Trainer], the table's
// bet and machine followed, a long trip after the rest, a stale job given up, and the chart
// tiers not made yet offered greyed out.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/machines.h"
#include "shell/resources/dialog_templates.h"
#include "shell/resources/menu_template.h"
#include "strategy/bankroll_report.h"
#include "tests/trainer_fixture.h"
#include "trainer/analysis/prepared_games.h"
#include "trainer/at_table/trainer_menu.h"
#include "trainer/at_table/trainer_settings.h"
#include "trainer/bankroll/bankroll_window.h"
#include "trainer/text/bankroll_text.h"
#include "trainer/text/numbers_text.h"

namespace zarvik {
namespace {

using namespace test::trainer_play;
using strategy::PlayStrategy;
using trainer::BankrollWindow;

// The recorder finds the window, its canvas and its inputs by this title, so the helpers below
// pass it along.
constexpr std::string_view title = trainer::bankrollTitle;

// The engine's figures from nothing kept, for a bankroll in dollars on a machine of 25c coins
// unless told otherwise.
strategy::BankrollReport engineFigures(std::uint32_t variation, std::uint32_t coins, PlayStrategy played,
                                       std::uint32_t plays, double cashback, double dollars, std::uint32_t deals,
                                       std::uint32_t centsPerCoin = 25) {
    // The pool and the question are made afresh on each call, so the expected figures owe nothing
    // to what the window under test has worked out or kept.
    strategy::WorkerPool pool(strategy::hardwareThreads());
    strategy::BankrollQuestion question;
    question.plays = plays;
    question.cashback = cashback;
    // The engine counts the bankroll in coins: $2,000 at 25c is 2000 * 100 / 25 = 8,000 coins,
    // which at five coins a bet is 1,600 bets. The cast drops a part of a coin.
    question.bankroll = static_cast<std::uint64_t>(dollars * 100 / centsPerCoin);
    question.tripRounds = deals;
    // The game and the report are both dereferenced unchecked, so ask only for a prepared game and
    // a question the engine answers.
    return *strategy::bankrollReport(*trainer::preparedGame(variation), strategy::payAmounts(variation, coins, 0), coins,
                                     played, question, pool);
}

// How often the words stand in the text: once for the lifetime, again for the trip.
std::size_t occurrences(const std::string& text, const std::string& words) {
    std::size_t count = 0;
    // The search goes on one character after the last match, not after its end, so overlapping
    // matches would count too.
    for (std::size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) ++count;
    return count;
}

// Whether the text says the sentence, wrapped over lines or not.
bool says(std::string text, const std::string& sentence) {
    // The text is taken by value, so the caller's stays as it was. Each newline becomes exactly
    // one space: a sentence whose next line starts indented would have several spaces in it and
    // not be found, which is why the test of refused fields joins its lines itself.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text.find(sentence) != std::string::npos;
}

// Rounds to the nearest whole bet before the cast, so that a double a hair under 1093 reads 1,093
// and not 1,092. The value must not be negative, as the cast is to an unsigned type.
std::string bets(double b) { return trainer::countText(static_cast<std::uint64_t>(std::llround(b))); }

// The tests give input through type, choose and the table's own commands, then read back what the
// recorder holds for the window. They can read straight after an input because background work
// runs at once unless deferBackgroundWork is set.
class TrainerBankrollTest : public TrainerTableTest {
protected:
    // Looked up anew on each call and null once the window is closed. plot() and series()
    // dereference it unchecked, so they need the window open.
    platform::RecordingPlatform::ToolWindowRecord* window() { return recorder.toolWindow(title); }
    // Without a canvas this is an empty string. A check that words are missing would then pass for
    // nothing, so pair it with one that expects some text.
    std::string figures() const {
        const platform::RecordedView* view = recorder.canvasOf(title, BankrollWindow::FiguresCanvas);
        return view == nullptr ? "" : view->textContent();
    }
    const platform::Plot& plot() { return window()->plots.at(BankrollWindow::RiskPlot); }
    // Null when the plot has no series of that name, which is how the tests check that a curve is
    // not drawn. The pointer leads into the recorded plot, so fetch it again after an input that
    // may draw it anew.
    const platform::PlotSeries* series(std::string_view name) {
        for (const platform::PlotSeries& s : plot().series)
            if (s.name == name) return &s;
        return nullptr;
    }
    // False when the field refuses the number. Tests that need the value taken assert on this, or
    // the checks after it would read figures for another question.
    bool type(BankrollWindow::Part field, double value) { return recorder.typeNumber(title, field, value); }
    // The option is a position in the list, not the value it stands for: for hands a deal, 2 is
    // five hands, 3 is ten and 5 is a hundred.
    bool choose(BankrollWindow::Part choice, int option) { return recorder.choose(title, choice, option); }
    // Five coins on the standard table: Change bet goes round 1, 2, ..., 5.
    void betFiveCoins() {
        // Four presses lead from one coin to five, so the bet must stand at one coin beforehand.
        // One press more goes round to one coin again.
        for (int i = 0; i < 4; ++i) send(press(BetButton));
    }
};

// Compares the window line by line with a report worked out apart from it. Five coins of 25c make
// a bet of 125 cents, which is the factor 125 in the money checks and 1.25 on the plot's axis.
TEST_F(TrainerBankrollTest, ShowsTheEnginesFiguresInMoneyAndBetsWithThePlayersBankrollMarked) {
    start(5);
    betFiveCoins();
    command(BankrollCommand);
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->spec.takesKeyboard) << "it is opened to type a bankroll in";
    // These three are the defaults of a player who has kept nothing. Other tests here leave fields
    // untouched and count on $1,000, 5,000 deals and no cashback.
    EXPECT_EQ(window()->numbers.at(BankrollWindow::BankrollField), 1000);
    EXPECT_EQ(window()->numbers.at(BankrollWindow::TripField), 5000);
    EXPECT_EQ(window()->numbers.at(BankrollWindow::CashbackField), 0);
    // 9/6 Jacks or better returns less than 100% without cashback.
    EXPECT_TRUE(says(figures(), "Ruin is certain from any bankroll")) << figures();

    // One percent of cashback lifts the return above 100%, so ruin is no longer certain and there
    // are lifetime bankrolls to compare. The field takes percent, while the engine is asked with
    // the fraction 0.01.
    ASSERT_TRUE(type(BankrollWindow::CashbackField, 1));
    ASSERT_TRUE(type(BankrollWindow::BankrollField, 2000));
    const strategy::BankrollReport engine = engineFigures(JacksOrBetter, 5, PlayStrategy::Perfect, 1, 0.01, 2000, 5000);
    const std::string shown = figures();
    EXPECT_TRUE(someLineHas(shown, {"Jacks or better \u00b7 25c \u00b7 5 coins"})) << shown;
    EXPECT_TRUE(someLineHas(shown, {"Stake", "$1.25 a bet"})) << shown;
    EXPECT_TRUE(says(shown, "Ruin is having less than one bet left.")) << shown;
    EXPECT_TRUE(someLineHas(shown, {"Return", trainer::percentText(engine.chosen.returnFraction),
                                    "(" + trainer::percentText(engine.chosen.returnFraction + 0.01) + " with cashback)"}))
        << shown;
    // The deviation is in bets. Times 125 it is in cents, the unit moneyText takes.
    EXPECT_TRUE(someLineHas(shown, {"SD per hand", trainer::printed("%.4f bets", engine.chosen.roundDeviation()),
                                    "(" + trainer::moneyText(engine.chosen.roundDeviation() * 125) + ")"}))
        << shown;
    // $2,000.00 at $1.25 a bet is 1,600 bets.
    EXPECT_TRUE(someLineHas(shown, {"From your $2,000.00 (1,600 bets): ", trainer::riskText(*engine.chosen.lifetimeRisk)}))
        << shown;
    // The published bankrolls of this machine, rounded up to whole bets, and at $1.25 a bet.
    EXPECT_TRUE(someLineHas(shown, {"50%", "$1,366.25", "1,093"})) << shown;
    // The money follows from the whole bets: 7,256 * $1.25 = $9,070.00, as 1,093 * $1.25 =
    // $1,366.25 for the even chance.
    EXPECT_TRUE(someLineHas(shown, {"1%", "$9,070.00", "7,256"})) << shown;
    for (std::size_t l = 0; l < strategy::lifetimeRiskLevels.size(); ++l)
        EXPECT_TRUE(someLineHas(shown, {bets(engine.chosen.lifetimeBankroll[l])})) << l;
    EXPECT_TRUE(someLineHas(shown, {"Trip of 5,000 deals"})) << shown;
    EXPECT_TRUE(someLineHas(shown, {"From your $2,000.00", trainer::riskText(*engine.chosen.tripRisk)}))
        << shown;
    for (std::size_t l = 0; l < strategy::tripSurvivalLevels.size(); ++l) {
        // The trip's bankrolls are whole bets already, so they need no rounding before they are
        // turned into cents.
        const std::uint64_t need = engine.chosen.tripBankroll[l];
        EXPECT_TRUE(someLineHas(shown, {trainer::printed("%g%%", strategy::tripSurvivalLevels[l] * 100),
                                        trainer::moneyText(static_cast<double>(need) * 125), trainer::countText(need)}))
            << l << "\n" << shown;
    }
    EXPECT_TRUE(says(shown, "Cashback, paid after the trip, is not counted.")) << shown;

    // The picture: risk in percent against dollars, the player's bankroll upright at $2,000.
    EXPECT_EQ(plot().xNumbers, platform::AxisNumbers::Money);
    EXPECT_EQ(plot().yNumbers, platform::AxisNumbers::Percent);
    const platform::PlotSeries* lifetime = series(trainer::lifetimeSeries);
    ASSERT_NE(lifetime, nullptr);
    // Asserted and not just expected, since the loop uses one index for both curves and would run
    // past the shorter one.
    ASSERT_EQ(lifetime->points.size(), engine.chosen.lifetimeCurve.size());
    // Every fiftieth point is enough to catch a wrong scale or a shifted curve. The engine's bets
    // become dollars at $1.25 each and its risk, a fraction, becomes percent.
    for (std::size_t i = 0; i < lifetime->points.size(); i += 50) {
        EXPECT_DOUBLE_EQ(lifetime->points[i].x, engine.chosen.lifetimeCurve[i].bets * 1.25);
        EXPECT_DOUBLE_EQ(lifetime->points[i].y, engine.chosen.lifetimeCurve[i].risk * 100);
    }
    const platform::PlotSeries* trip = series(trainer::tripSeries);
    ASSERT_NE(trip, nullptr);
    EXPECT_EQ(trip->points.size(), engine.chosen.tripCurve.size());
    const platform::PlotSeries* yours = series(trainer::yourBankrollSeries);
    ASSERT_NE(yours, nullptr);
    // The player's bankroll is an upright line: two points at the same x, from 0 to 100 percent.
    // The size is asserted before the points are indexed.
    ASSERT_EQ(yours->points.size(), 2u);
    EXPECT_EQ(yours->points[0].x, 2000);
    EXPECT_EQ(yours->points[1].x, 2000);
    EXPECT_EQ(yours->points[0].y, 0);
    EXPECT_EQ(yours->points[1].y, 100);
    EXPECT_EQ(series(trainer::perfectSeries), nullptr) << "perfect play is the one shown";
}

// The window stays open throughout: each change is made at the table, and the figures must follow
// without the window being opened again.
TEST_F(TrainerBankrollTest, FollowsTheTablesBetAndMachine) {
    start(5);
    betFiveCoins();
    command(BankrollCommand);
    ASSERT_TRUE(type(BankrollWindow::CashbackField, 1));
    EXPECT_TRUE(someLineHas(figures(), {"50%", "1,093"})) << figures();
    // The 1% cashback is still in its field here, but at one coin it no longer makes up for what
    // the game keeps.
    send(press(BetButton));  // round to one coin: the short Royal flush leaves ruin certain
    EXPECT_TRUE(someLineHas(figures(), {"Jacks or better \u00b7 25c \u00b7 1 coin"})) << figures();
    EXPECT_NE(figures().find("Ruin is certain"), std::string::npos) << figures();

    // Deuces wild at $1: its own figures, in dollars of a $1 coin.
    recorder.dialogScripts.push_back({platform::DialogStep{FirstVariationButton + DeucesWild, {}},
                                      platform::DialogStep{FirstDenominationButton + 4, {}},
                                      platform::DialogStep{platform::okIdentifier, {}}});
    // The dialog's steps are queued before the command that opens it, so that they are there to be
    // played when it comes up. The denomination buttons count from zero, so + 4 is the fifth.
    command(ChooseMachineCommand);
    ASSERT_EQ(state.table.variation, static_cast<std::uint32_t>(DeucesWild));
    const std::uint32_t cents = centsPerCoin(state.table.denomination);
    ASSERT_EQ(cents, 100u) << "the fifth denomination is a dollar";
    // Four presses reach five coins only because the bet is back at one coin after the change of
    // machine. The heading checked next would show it if that changed.
    betFiveCoins();
    const std::string shown = figures();
    EXPECT_TRUE(someLineHas(shown, {"Deuces wild \u00b7 $1 \u00b7 5 coins"})) << shown;
    // The inputs outlive the change of machine: cashback is still 1% and the bankroll $1,000, now
    // 1,000 coins of $1, or 200 bets of $5.
    const strategy::BankrollReport engine = engineFigures(DeucesWild, 5, PlayStrategy::Perfect, 1, 0.01, 1000, 5000, cents);
    EXPECT_TRUE(someLineHas(shown, {"Stake", "$5.00 a bet"})) << shown;
    EXPECT_TRUE(someLineHas(shown, {"From your $1,000.00 (200 bets): ", trainer::riskText(*engine.chosen.lifetimeRisk)}))
        << shown;
    // Rounded to whole bets first and only then multiplied by 500 cents, so that the money shown
    // belongs to the bets shown beside it.
    EXPECT_TRUE(someLineHas(shown, {"50%", trainer::moneyText(std::llround(engine.chosen.lifetimeBankroll[0]) * 500.0),
                                    bets(engine.chosen.lifetimeBankroll[0])}))
        << shown;
}

// With background work held back, each job is run by hand, and the window can be read between one
// job and the next.
TEST_F(TrainerBankrollTest, ALongTripComesAfterTheRestAndAStaleQuestionIsGivenUp) {
    start(5);
    betFiveCoins();
    // Set before the window opens, or its first question would be answered at once and there would
    // be no stale job to give up.
    recorder.deferBackgroundWork = true;
    command(BankrollCommand);
    EXPECT_NE(figures().find(std::string(trainer::workingOutTheFigures)), std::string::npos) << figures();
    ASSERT_EQ(recorder.pendingBackgroundTasks(), 1u);
    // Asked again before the first job ran: that one is given up unanswered.
    ASSERT_TRUE(type(BankrollWindow::CashbackField, 1));
    // The two inputs made while the first job waits lead to one question, not two: after the stale
    // job, the very next one brings the $3,000 figures and the one after it the trip.
    ASSERT_TRUE(type(BankrollWindow::BankrollField, 3000));
    ASSERT_TRUE(recorder.runNextBackgroundTask());
    EXPECT_NE(figures().find(std::string(trainer::workingOutTheFigures)), std::string::npos) << figures();
    EXPECT_TRUE(plot().series.empty()) << "nothing of the question given up is shown";

    ASSERT_TRUE(recorder.runNextBackgroundTask());  // the tables, the lifetime figures
    std::string shown = figures();
    // Once means that only the lifetime part has its answer; the trip's own line comes with the
    // next job.
    EXPECT_EQ(occurrences(shown, "From your $3,000.00"), 1u) << shown;
    EXPECT_TRUE(someLineHas(shown, {std::string(trainer::workingOutTheTrip)})) << shown;
    EXPECT_EQ(series(trainer::tripSeries), nullptr);
    ASSERT_TRUE(recorder.runNextBackgroundTask());  // the trip
    // False says that nothing is queued any more, so the question took exactly two jobs.
    EXPECT_FALSE(recorder.runNextBackgroundTask());
    shown = figures();
    EXPECT_EQ(occurrences(shown, "From your $3,000.00"), 2u) << shown;
    EXPECT_NE(series(trainer::tripSeries), nullptr);

    // Another bankroll: the trip is kept, so all comes in one job.
    ASSERT_TRUE(type(BankrollWindow::BankrollField, 500));
    ASSERT_TRUE(recorder.runNextBackgroundTask());
    EXPECT_FALSE(recorder.runNextBackgroundTask());
    EXPECT_EQ(occurrences(figures(), "From your $500.00"), 2u) << figures();
    // Another machine while a question is out: the old figures stay, said to be worked on.
    ASSERT_TRUE(type(BankrollWindow::BankrollField, 600));
    // The bet goes round from five coins to one while the $600 question is still queued.
    send(press(BetButton));
    shown = figures();
    EXPECT_EQ(occurrences(shown, "From your $500.00"), 2u) << shown;
    EXPECT_NE(shown.rfind(std::string(trainer::workingOutTheFigures)), std::string::npos) << shown;
    // Runs what is left, whatever the number of jobs, so the check after it is on the final state:
    // the new bet's figures, and no notice of work going on.
    recorder.runBackgroundTasks();
    EXPECT_TRUE(someLineHas(figures(), {"25c \u00b7 1 coin"})) << figures();
    EXPECT_EQ(figures().find(std::string(trainer::workingOutTheFigures)), std::string::npos) << figures();
}

// With a chart chosen, the window sets its figures beside those of perfect play. The trip is first
// kept short enough to be worked out on five hands a deal, then made too long for a hundred.
TEST_F(TrainerBankrollTest, MultiPlayAndAChartAreWorkedOutWithWhatTheChartCosts) {
    start(5);
    betFiveCoins();
    command(BankrollCommand);
    ASSERT_TRUE(type(BankrollWindow::CashbackField, 1));
    ASSERT_TRUE(type(BankrollWindow::TripField, 200));
    // The choice takes the strategy's place in the offered list, not its enum value, so the place
    // is looked up and the test holds if the list is put in another order.
    const int basic = static_cast<int>(std::find(trainer::offeredStrategies.begin(), trainer::offeredStrategies.end(),
                                                 PlayStrategy::Basic) -
                                       trainer::offeredStrategies.begin());
    ASSERT_TRUE(choose(BankrollWindow::StrategyChoice, basic));
    ASSERT_TRUE(choose(BankrollWindow::PlaysChoice, 2));  // five hands a deal
    const strategy::BankrollReport engine = engineFigures(JacksOrBetter, 5, PlayStrategy::Basic, 5, 0.01, 1000, 200);
    // The report carries perfect play as an optional part, asserted here because it is
    // dereferenced below.
    ASSERT_TRUE(engine.perfect.has_value());
    const std::string shown = figures();
    EXPECT_TRUE(someLineHas(shown, {"The basic chart \u00b7 5 hands a deal \u00b7 1.00% cashback"})) << shown;
    // A deal stakes all five hands: 5 * $1.25 = $6.25. Ruin is therefore measured against the
    // deal's stake, not against one bet.
    EXPECT_TRUE(someLineHas(shown, {"Stake", "$1.25 a bet, $6.25 a deal"})) << shown;
    EXPECT_TRUE(says(shown, "Ruin is having less than a deal's stake left.")) << shown;
    EXPECT_TRUE(someLineHas(shown, {"SD per deal", trainer::printed("%.4f bets", engine.chosen.roundDeviation())})) << shown;
    EXPECT_TRUE(someLineHas(shown, {"SD per hand", trainer::printed("%.4f bets", engine.chosen.handDeviation(5))})) << shown;
    EXPECT_TRUE(someLineHas(shown, {"Perfect play", trainer::percentText(engine.perfect->returnFraction)})) << shown;
    // 200 deals of five hands are 1,000 hands.
    EXPECT_TRUE(someLineHas(shown, {"Trip of 200 deals (1,000 hands)"})) << shown;
    EXPECT_TRUE(someLineHas(shown, {"The chart costs"})) << shown;
    for (std::size_t l = 0; l < strategy::lifetimeRiskLevels.size(); ++l) {
        // The cost is rounded to whole bets before it becomes money, in step with the bankrolls in
        // the same line.
        const std::int64_t cost = std::llround(*engine.lifetimeCost(l));
        // The sign is put before the money text and the amount passed without it: a cost of 40
        // bets reads +$50.00, one of -8 bets -$10.00, and nothing has no sign.
        const std::string sign = cost > 0 ? "+" : cost < 0 ? "-" : "";
        EXPECT_TRUE(someLineHas(shown, {bets(engine.chosen.lifetimeBankroll[l]),
                                        sign + trainer::moneyText(static_cast<double>(std::llabs(cost)) * 125)}))
            << l << "\n" << shown;
    }
    // A trip may go without an answer, so this must hold before tripRisk is dereferenced.
    ASSERT_EQ(engine.chosen.trip, strategy::TripAnswer::Given);
    EXPECT_TRUE(someLineHas(shown, {"From your $1,000.00", trainer::riskText(*engine.chosen.tripRisk)}))
        << shown;
    EXPECT_NE(series(trainer::perfectSeries), nullptr);

    // A hundred hands a deal on a long trip: more than can be worked out exactly.
    ASSERT_TRUE(choose(BankrollWindow::PlaysChoice, 5));
    // 5,000 deals of a hundred hands are 500,000 hands. The heading still names the trip, but a
    // sentence stands in place of its figures and no trip curve is drawn.
    ASSERT_TRUE(type(BankrollWindow::TripField, 5000));
    EXPECT_TRUE(says(figures(), "Not worked out: a trip this long on 100 hands a deal")) << figures();
    EXPECT_TRUE(someLineHas(figures(), {"Trip of 5,000 deals (500,000 hands)"})) << figures();
    EXPECT_EQ(series(trainer::tripSeries), nullptr);
}

TEST_F(TrainerBankrollTest, OnATallScreenThePlotStandsUnderTheFiguresSoThatTheWindowFitsBesideTheTable) {
    // Height decides here, not width: 1280 by 1024 is narrower than 1366 by 768 and yet has the
    // plot under the figures.
    struct Case {
        platform::ScreenSize screen;
        bool under;
    } cases[] = {{{1024, 768}, false}, {{1366, 768}, false}, {{1920, 1080}, true}, {{1280, 1024}, true}};
    start(5);
    for (const Case& c : cases) {
        // Set before the command, because the parts are laid out for the screen the window is
        // opened on.
        recorder.screen = c.screen;
        command(BankrollCommand);
        ASSERT_NE(window(), nullptr);
        const auto& parts = window()->spec.parts;
        const auto part = [&](int id) {
            // Returns a copy of the part. The result of the search is dereferenced unchecked, so
            // the identifier must be one the window has.
            return *std::find_if(parts.begin(), parts.end(), [&](const platform::ToolPart& p) { return p.id == id; });
        };
        const platform::ToolPart plotPart = part(BankrollWindow::RiskPlot), figuresPart = part(BankrollWindow::FiguresCanvas);
        EXPECT_EQ(plotPart.newRow, c.under) << c.screen.width << "x" << c.screen.height;
        if (c.under) {
            // Stacked, the two share one column, so unequal widths would leave the window wider
            // than it needs to be.
            EXPECT_EQ(plotPart.width, figuresPart.width);
        }
        // Closed so that the next case opens it anew on its own screen. The reference to the parts
        // leads into this window and must not be used after this.
        window()->events->closeAsked();
    }
}

// Goes through the offered list itself, so a tier added there is tested without a change here.
TEST_F(TrainerBankrollTest, EveryChartTierIsOfferedAndPlayedAsTheEngineWorksItOut) {
    start(5);
    betFiveCoins();
    command(BankrollCommand);
    for (std::size_t o = 0; o < trainer::offeredStrategies.size(); ++o) {
        const PlayStrategy offered = trainer::offeredStrategies[o];
        // Perfect play has no chart, so the heading looked for below would not fit it.
        if (offered == PlayStrategy::Perfect) continue;
        ASSERT_TRUE(choose(BankrollWindow::StrategyChoice, static_cast<int>(o))) << strategy::nameOf(offered);
        // Cashback is 0 and the other inputs are the defaults, as nothing but the strategy is
        // chosen in the window.
        const strategy::BankrollReport engine = engineFigures(JacksOrBetter, 5, offered, 1, 0, 1000, 5000);
        const std::string shown = figures();
        EXPECT_TRUE(someLineHas(shown, {"The " + std::string(strategy::nameOf(offered)) + " chart \u00b7 1 hand a deal"}))
            << shown;
        EXPECT_TRUE(someLineHas(shown, {trainer::percentText(engine.chosen.returnFraction)})) << shown;
    }
}

// Looks at both sides of keeping: a window merely opened and closed leaves no section in the file,
// and one that was used writes its inputs there.
TEST_F(TrainerBankrollTest, TheInputsAreKeptInTheTrainerSectionOnceUsed) {
    start(5);
    command(BankrollCommand);
    window()->events->closeAsked();
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(readIni().find("[Trainer]"), std::string::npos) << "only looked at: nothing written\n" << readIni();

    command(BankrollCommand);
    ASSERT_TRUE(type(BankrollWindow::BankrollField, 2500.5));
    ASSERT_TRUE(type(BankrollWindow::TripField, 1600));
    ASSERT_TRUE(type(BankrollWindow::CashbackField, 0.25));
    // The fourth choice is ten hands a deal, kept in the settings as the number 10 and not as the
    // position 3.
    ASSERT_TRUE(choose(BankrollWindow::PlaysChoice, 3));
    // Refused as the field refuses them: nothing is kept of these.
    EXPECT_FALSE(type(BankrollWindow::CashbackField, 20.5));
    // The three refusals differ in kind: 20.5 is over the 20% limit, 0 is under the least trip of
    // one deal, and 10.001 is within the range but finer than a cent.
    EXPECT_FALSE(type(BankrollWindow::TripField, 0));
    EXPECT_FALSE(type(BankrollWindow::BankrollField, 10.001));
    window()->events->buttonPressed(BankrollWindow::CloseButton);
    EXPECT_EQ(window(), nullptr);
    // Read from the file anew, so these checks cover the writing and the reading together.
    const trainer::TrainerSettings kept = trainer::loadTrainerSettings();
    // Dollars are kept as whole cents: 2500.5 becomes 250050, and the file has it as 2500.50.
    EXPECT_EQ(kept.bankroll.bankrollCents, 250050u);
    EXPECT_EQ(kept.bankroll.tripDeals, 1600u);
    EXPECT_EQ(kept.bankroll.cashbackPercent, 0.25);
    EXPECT_EQ(kept.bankroll.plays, 10u);
    // The strategy was never chosen, so it is still the default.
    EXPECT_EQ(kept.bankroll.strategy, PlayStrategy::Perfect);
    EXPECT_NE(readIni().find("Bankroll=2500.50"), std::string::npos) << readIni();

    // Opened again, it shows them.
    command(BankrollCommand);
    EXPECT_EQ(window()->numbers.at(BankrollWindow::BankrollField), 2500.5);
    EXPECT_EQ(window()->numbers.at(BankrollWindow::TripField), 1600);
    EXPECT_EQ(window()->numbers.at(BankrollWindow::CashbackField), 0.25);
    EXPECT_EQ(window()->choices.at(BankrollWindow::PlaysChoice), 3);
}

// A field that holds what it does not take names its range beside itself; the figures and
// the plot are for numbers the fields no longer show, so they are gone until it takes one.
TEST_F(TrainerBankrollTest, WhileAFieldRefusesWhatItHoldsTheFiguresAreGoneAndSayWhy) {
    start(5);
    command(BankrollCommand);
    ASSERT_TRUE(type(BankrollWindow::TripField, 1600));
    ASSERT_TRUE(someLineHas(figures(), {"Trip of 1,600 deals"})) << figures();
    struct Case {
        BankrollWindow::Part field;
        double typed;
        const char* says;
    };
    // The bankroll is tried on both sides of its range, the trip below and the cashback above. The
    // cashback case must stay last: its corrected 9% is still in the field after the loop, where
    // the last check needs it.
    const std::vector<Case> cases = {
        {BankrollWindow::TripField, 0, "Trip takes a number from 1 to 1,000,000 deals."},
        {BankrollWindow::BankrollField, -500, "Bankroll takes a number from 0.00 to 10,000,000.00 dollars."},
        {BankrollWindow::BankrollField, 12000000, "Bankroll takes a number from 0.00 to 10,000,000.00 dollars."},
        {BankrollWindow::CashbackField, 25, "Cashback takes a number from 0.00 to 20.00%."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        EXPECT_FALSE(type(c.field, c.typed));
        // The prefix is 14 characters with its last space. The limits after it differ from field
        // to field and are checked in the figures' own sentence instead.
        EXPECT_EQ(window()->refusals.at(c.field).substr(0, 14), "A number from ");
        const std::string shown = figures();
        EXPECT_TRUE(someLineHas(shown, {"No figures"})) << shown;
        // Wrapped lines go on indented.
        std::string joined;
        for (const char ch : shown) {
            // Newlines become spaces and a run of them shrinks to one: "deals", a newline and two
            // spaces of indent come out as "deals" and a single space.
            if ((ch == ' ' || ch == '\n') && !joined.empty() && joined.back() == ' ') continue;
            joined += ch == '\n' ? ' ' : ch;
        }
        EXPECT_NE(joined.find(c.says), std::string::npos) << shown;
        EXPECT_FALSE(someLineHas(shown, {"Trip of"})) << shown;
        EXPECT_TRUE(plot().series.empty());
        // Typed right again, the figures come back.
        const double right = c.field == BankrollWindow::TripField ? 1600 : c.field == BankrollWindow::CashbackField ? 9 : 1000;
        ASSERT_TRUE(type(c.field, right));
        // The refusal is removed, not left behind as an empty text.
        EXPECT_EQ(window()->refusals.count(c.field), 0u);
        EXPECT_TRUE(someLineHas(figures(), {"Trip of 1,600 deals"})) << figures();
        EXPECT_NE(series(trainer::lifetimeSeries), nullptr);
    }
    // Nine percent cashback is taken: the game then wins in the long run.
    EXPECT_TRUE(someLineHas(figures(), {"with cashback"})) << figures();
}

// Option 0 is the even axis a new window starts with, option 1 the one by powers of ten.
TEST_F(TrainerBankrollTest, TheMoneyAxisCanGoByPowersOfTen) {
    start(5);
    command(BankrollCommand);
    EXPECT_EQ(window()->choices.at(BankrollWindow::MoneyAxisChoice), 0);
    EXPECT_FALSE(plot().xLogarithmic);
    ASSERT_TRUE(choose(BankrollWindow::MoneyAxisChoice, 1));
    EXPECT_TRUE(plot().xLogarithmic);
    ASSERT_NE(series(trainer::lifetimeSeries), nullptr);
    // It stays so as the figures follow the inputs.
    ASSERT_TRUE(type(BankrollWindow::BankrollField, 3000));
    // New figures make a new plot, so the choice of axis has to be carried over to it.
    EXPECT_TRUE(plot().xLogarithmic);
    ASSERT_TRUE(choose(BankrollWindow::MoneyAxisChoice, 0));
    EXPECT_FALSE(plot().xLogarithmic);
}

// A value that cannot be read, is out of range or is not among those offered falls back to its
// default, while good values are taken as they stand.
TEST_F(TrainerBankrollTest, ADamagedOrUnplayableInputInTheFileReadsAsItsDefault) {
    // The defaults come from the type itself, so the test still holds when one of them is changed.
    // The lambdas refer to this object, which outlives them.
    const trainer::BankrollInputs defaults;
    struct Case {
        std::string line;
        // A std::function, so that lambdas with and without a capture fit in one array.
        std::function<bool(const trainer::BankrollInputs&)> kept;
    } cases[] = {
        {"Bankroll=123.45", [](const auto& i) { return i.bankrollCents == 12345; }},
        {"Bankroll=lots", [&](const auto& i) { return i.bankrollCents == defaults.bankrollCents; }},
        {"Bankroll=-5", [&](const auto& i) { return i.bankrollCents == defaults.bankrollCents; }},
        {"Bankroll=20000000", [&](const auto& i) { return i.bankrollCents == defaults.bankrollCents; }},
        {"TripDeals=0", [&](const auto& i) { return i.tripDeals == defaults.tripDeals; }},
        {"TripDeals=2.5", [&](const auto& i) { return i.tripDeals == defaults.tripDeals; }},
        {"TripDeals=800", [](const auto& i) { return i.tripDeals == 800; }},
        {"Cashback=21", [&](const auto& i) { return i.cashbackPercent == defaults.cashbackPercent; }},
        {"Cashback=9", [](const auto& i) { return i.cashbackPercent == 9; }},
        {"Cashback=0.84", [](const auto& i) { return i.cashbackPercent == 0.84; }},
        {"HandsPerDeal=4", [&](const auto& i) { return i.plays == defaults.plays; }},
        {"HandsPerDeal=50", [](const auto& i) { return i.plays == 50; }},
        {"BankrollStrategy=basic", [](const auto& i) { return i.strategy == PlayStrategy::Basic; }},
        {"BankrollStrategy=wild guess", [](const auto& i) { return i.strategy == PlayStrategy::Perfect; }},
        {"BankrollStrategy=advanced", [](const auto& i) { return i.strategy == PlayStrategy::Advanced; }},
    };
    for (const Case& c : cases) {
        // Each case writes a file with a single line in the section, so a value kept from the case
        // before cannot make this one pass.
        writeIni("[Trainer]\n" + c.line + "\n");
        const trainer::TrainerSettings read = trainer::loadTrainerSettings();
        EXPECT_TRUE(c.kept(read.bankroll)) << c.line;
        // True even where the value fell back to its default: what counts is that the section is
        // there, not that its line could be used.
        EXPECT_TRUE(read.stored) << c.line;
    }
}

}  // namespace
}  // namespace zarvik
