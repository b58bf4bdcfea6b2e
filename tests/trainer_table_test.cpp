// The trainer at the table, on the recording platform: the menu and its settings, the
// advice window through a game, the hint, the warning and the session report.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <functional>
#include <numeric>

#include "engine/deck.h"
#include "engine/evaluator.h"
#include "engine/machines.h"
#include "presentation/card_row.h"
#include "shell/menu_commands.h"
#include "shell/resources/menu_template.h"
#include "strategy/card_text.h"
#include "strategy/game_return.h"
#include "strategy/hold_order.h"
#include "tests/shell_fixture.h"
#include "trainer/advice_text.h"
#include "trainer/deal_analysis.h"
#include "trainer/prepared_games.h"
#include "trainer/trainer_commands.h"

namespace zarvik {
namespace {

using platform::Event;
using platform::EventKind;
using trainer::HoldMask;

constexpr std::uint32_t clickSound = 1302, flipSound = 1301;

// The five cards the first deal after a start at this tick count brings.
std::array<CardCode, handSize> firstDeal(std::uint32_t tick, std::uint32_t variation) {
    Deck deck;
    deck.deckSize = variations[variation].deckSize;
    std::uint32_t seed = tick;
    shuffleDeck(deck, seed);
    std::array<CardCode, handSize> cards{};
    for (std::uint32_t i = 0; i < handSize; ++i) cards[i] = deck.entries[i].card;
    return cards;
}

trainer::DealAnalysis analysisOf(std::uint32_t variation, std::uint32_t coins, std::uint32_t meter,
                                 const std::array<CardCode, handSize>& cards) {
    return trainer::analyseDeal(*trainer::preparedGame(variation), {variation, coins, meter, cards});
}

// The first tick count from 1 on whose first one-coin Jacks or better deal passes the test.
std::uint32_t tickWhere(const std::function<bool(const trainer::DealAnalysis&)>& wanted) {
    for (std::uint32_t tick = 1;; ++tick)
        if (wanted(analysisOf(JacksOrBetter, 1, 1, firstDeal(tick, JacksOrBetter)))) return tick;
}

HoldMask faceUp() {
    HoldMask kept = 0;
    for (std::uint32_t i = 0; i < handSize; ++i)
        if (state.slots[i].faceDown == 0) kept |= 1u << i;
    return kept;
}

Event clickOn(std::uint32_t slot) {
    return Event::leftButtonDown(static_cast<std::uint16_t>(cardX[slot] + 60),
                                 static_cast<std::uint16_t>(state.table.cardRowY + 80));
}

class TrainerTableTest : public test::ShellTest {
protected:
    void start(std::uint32_t tick, const std::string& ini = "") {
        recorder.tick = tick;
        if (!ini.empty()) writeIni(ini);
        run();
    }
    void send(const Event& event) { recorder.deliver(event); }
    void command(int id) { send(Event::menuCommand(id)); }
    std::vector<std::string> logSince(std::size_t from) const {
        return {recorder.log().begin() + static_cast<std::ptrdiff_t>(from), recorder.log().end()};
    }
    std::size_t count(std::string_view prefix) const { return recorder.entries({prefix}).size(); }
};

TEST_F(TrainerTableTest, TheMenuHasATrainerPopupBetweenFileAndHelp) {
    const auto& popups = mainMenu().popups;
    ASSERT_EQ(popups.size(), 3u);
    EXPECT_EQ(popups[0].text, "&File");
    EXPECT_EQ(popups[1].text, "&Trainer");
    EXPECT_FALSE(popups[1].atRightEnd);
    EXPECT_EQ(popups[2].text, "Help");
    const auto& items = popups[1].items;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text, "&Advice window");
    EXPECT_TRUE(items[0].checkable);
    EXPECT_EQ(items[1].text, "&Warn before a mistake");
    EXPECT_TRUE(items[1].checkable);
    EXPECT_EQ(items[2].text, "&Hint");
    EXPECT_EQ(items[2].shortcutKey, 'H');
    EXPECT_FALSE(items[2].checkable);
    EXPECT_EQ(items[3].text, "&Session report...");
}

TEST_F(TrainerTableTest, WithTheTrainerOffNothingOfItShowsOrIsWritten) {
    writeIni("[Prefs]\nFlip=4294967295\n");
    recorder.tick = 77;
    run({press(DealButton), clickOn(1), press(DealButton), press(DealButton), press(BetButton), press(BetButton),
         Event(EventKind::CloseRequest)});
    EXPECT_EQ(count("toolWindow"), 0u);
    EXPECT_EQ(count("question"), 0u);
    EXPECT_EQ(count("menuCheck"), 0u);
    EXPECT_EQ(readIni().find("Trainer"), std::string::npos) << readIni();
}

TEST_F(TrainerTableTest, TheCheckItemsAreKeptInATrainerSection) {
    start(5);
    command(AdviceWindowCommand);
    EXPECT_TRUE(recorder.toolWindowOpen());
    EXPECT_EQ(recorder.entries({"toolWindow open"}),
              (std::vector<std::string>{"toolWindow open \"Zarvik trainer\" beside close 1010"}));
    EXPECT_TRUE(recorder.menuItemChecked(AdviceWindowCommand));
    command(WarnBeforeMistakeCommand);
    EXPECT_TRUE(recorder.menuItemChecked(WarnBeforeMistakeCommand));
    EXPECT_NE(readIni().find("[Trainer]\nAdviceWindow=1\nWarn=1\n"), std::string::npos) << readIni();
    // The player moves the window; where it stands is kept at shut-down.
    recorder.toolWindowAt = platform::ScreenPoint{870, 44};
    send(Event(EventKind::CloseRequest));
    EXPECT_NE(readIni().find("[Trainer]\nAdviceWindow=1\nWarn=1\nWindowX=870\nWindowY=44\n"), std::string::npos)
        << readIni();
}

TEST_F(TrainerTableTest, ASecondClickOrTheCloseBoxClosesTheWindowAndClearsTheCheck) {
    start(5, "[Trainer]\nAdviceWindow=1\nWindowX=-20\nWindowY=30\n");
    EXPECT_EQ(recorder.entries({"toolWindow open"}),
              (std::vector<std::string>{"toolWindow open \"Zarvik trainer\" at -20,30 close 1010"}));
    EXPECT_TRUE(recorder.menuItemChecked(AdviceWindowCommand));
    EXPECT_FALSE(recorder.menuItemChecked(WarnBeforeMistakeCommand));
    command(AdviceWindowCommand);  // what the close box sends
    EXPECT_FALSE(recorder.toolWindowOpen());
    EXPECT_FALSE(recorder.menuItemChecked(AdviceWindowCommand));
    EXPECT_NE(readIni().find("AdviceWindow=0"), std::string::npos) << readIni();
    // The Prefs keys are not written by the trainer.
    EXPECT_EQ(readIni().find("[Prefs]"), std::string::npos) << readIni();
}

TEST_F(TrainerTableTest, InADealTheWindowRanksTheHoldsAndMarksTheMarking) {
    const std::uint32_t tick = 11;
    start(tick, "[Trainer]\nAdviceWindow=1\n");
    send(press(DealButton));
    ASSERT_EQ(state.table.gameState, Drawing);
    const auto cards = firstDeal(tick, JacksOrBetter);
    const auto expected = analysisOf(JacksOrBetter, 1, state.record.progressiveMeter(), cards);
    EXPECT_EQ(recorder.toolWindowText(), trainer::dealAdviceText(expected, 0b11111u, 25));
    EXPECT_NE(recorder.toolWindowText().find("Jacks or better, 1 coin, meter 1"), std::string::npos);

    send(clickOn(0));
    send(clickOn(3));
    EXPECT_EQ(recorder.toolWindowText(), trainer::dealAdviceText(expected, 0b10110u, 25));
    EXPECT_NE(recorder.toolWindowText().find(trainer::holdText(cards, 0b10110u)), std::string::npos);
}

TEST_F(TrainerTableTest, AfterTheDrawTheWindowReviewsTheHoldAndGivesTheReturns) {
    // A deal whose best hold is not "keep them all", drawn as dealt: a mistake.
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.isMistake(0b11111u); });
    start(tick, "[Trainer]\nAdviceWindow=1\n");
    send(press(DealButton));
    const std::uint32_t meter = state.record.progressiveMeter();
    send(press(DealButton));
    ASSERT_EQ(state.table.gameState, Idle);
    const auto deal = analysisOf(JacksOrBetter, 1, meter, firstDeal(tick, JacksOrBetter));
    const std::string text = recorder.toolWindowText();
    EXPECT_EQ(text.substr(0, text.find("\n\n") + 1), trainer::drawReviewText(deal, 0b11111u, 25));
    EXPECT_NE(text.find("Cost  " + trainer::coinsText(deal.shortfall(0b11111u)) + " coins"), std::string::npos) << text;
    const auto game = trainer::preparedGame(JacksOrBetter);
    const double atOne = strategy::computeReturn(*game, 1, meter).returnFraction;
    const double atFive = strategy::computeReturn(*game, 5, meter).returnFraction;
    EXPECT_NE(text.find("At 1 coin, meter " + std::to_string(meter) + ": " + trainer::percentText(atOne)),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("At 5 coins, same meter: " + trainer::percentText(atFive)), std::string::npos) << text;
}

TEST_F(TrainerTableTest, AtADoubleUpOfferTheWindowGivesTheChances) {
    // A paying deal best kept whole, on a double-up machine.
    const std::uint32_t tick =
        tickWhere([](const auto& a) { return a.best().kept == 0b11111u && a.best().expectedPay() >= 1; });
    start(tick, "[Prefs]\nDouble=4294967295\n[Trainer]\nAdviceWindow=1\n");
    send(press(DealButton));
    send(press(DealButton));
    ASSERT_EQ(state.table.gameState, DoubleOffer);
    const std::string text = recorder.toolWindowText();
    EXPECT_NE(text.find("Double up for " + std::to_string(state.record.winAmount())), std::string::npos) << text;
    EXPECT_NE(text.find("Win 47.06%  Tie 5.88%  Loss 47.06%"), std::string::npos) << text;
    EXPECT_NE(text.find("Cost  0 coins"), std::string::npos) << text;
}

TEST_F(TrainerTableTest, TheAdviceIsOnScreenBeforeTheLastFlipSoundOfTheDeal) {
    start(23, "[Trainer]\nAdviceWindow=1\n");
    const std::size_t from = recorder.log().size();
    send(press(DealButton));
    const auto steps = logSince(from);
    const auto lastFlip = std::find(steps.rbegin(), steps.rend(), "sound 1301 sync");
    ASSERT_NE(lastFlip, steps.rend());
    const auto secondLastFlip = std::find(lastFlip + 1, steps.rend(), "sound 1301 sync");
    const auto text = std::find(lastFlip, secondLastFlip, "toolWindow text");
    EXPECT_NE(text, secondLastFlip) << "the advice comes only after the deal's last sound";
}

TEST_F(TrainerTableTest, TheHintMarksTheBestHoldByCardClicks) {
    struct Case {
        std::uint32_t variation;
        const char* cards;
    };
    const Case cases[] = {
        {JacksOrBetter, "Jh 2c Ah Qh Kh"},
        {JacksOrBetter, "Ah 7c Ad As Ac"},  // keeping four or five aces pays the same: five
        {JacksOrBetter, "2c 5d 9h Js 3s"},
        {JokerTwoPair, "JK Qd Qh 8s 8c"},
        {JokerDeuces, "2c JK 2h 9s 9d"},
        {DeucesWild, "5c 2s 2h 2d 2c"},  // four deuces, alone or with the five: five
        {DeucesWild, "3c 8d Th 4s Js"},
        {TensOrBetter, "Td Tc Ad Qd Jd"},
    };
    start(3, "[Prefs]\nFlip=4294967295\n");
    send(press(DealButton));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        // The case's cards on the table in Drawing, all marked for discard.
        state.table.variation = c.variation;
        std::istringstream words(c.cards);
        std::array<CardCode, handSize> cards{};
        for (std::uint32_t i = 0; i < handSize; ++i) {
            std::string word;
            words >> word;
            cards[i] = strategy::parseCard(word).value();
            state.slots[i].card = cards[i];
            state.slots[i].faceDown = 1;
        }
        // The hold zarvik-odds return plays: the best over the cards sorted by code.
        std::array<std::uint32_t, handSize> order{};
        std::iota(order.begin(), order.end(), 0u);
        std::sort(order.begin(), order.end(), [&](auto a, auto b) { return cards[a] < cards[b]; });
        strategy::DealCards sorted{};
        for (std::uint32_t i = 0; i < handSize; ++i) sorted[i] = cards[order[i]];
        const strategy::HoldValues holds(*trainer::preparedGame(c.variation), strategy::payAmounts(c.variation, 1, 1));
        const HoldMask sortedBest = strategy::bestHold(holds, sorted);
        HoldMask best = 0;
        for (std::uint32_t i = 0; i < handSize; ++i)
            if ((sortedBest >> i) & 1u) best |= 1u << order[i];

        const std::size_t from = recorder.log().size();
        command(HintCommand);
        EXPECT_EQ(faceUp(), best);
        EXPECT_EQ(state.table.gameState, Drawing);
        const auto steps = logSince(from);
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "sound 1302 async"), std::popcount(best));
    }
}

TEST_F(TrainerTableTest, TheHintDoesNothingOutsideADeal) {
    start(3);
    const ProgramState before = state;
    const std::size_t from = recorder.log().size();
    command(HintCommand);
    EXPECT_TRUE(logSince(from).empty());
    EXPECT_EQ(state.slots[0].faceDown, before.slots[0].faceDown);
    EXPECT_EQ(state.table.gameState, Idle);
}

bool sameState(const ProgramState& a, const ProgramState& b) {
    auto slotsEqual = [](const Hand& x, const Hand& y) {
        return std::equal(x.begin(), x.end(), y.begin(), [](const HandSlot& p, const HandSlot& q) {
            return p.card == q.card && p.faceDown == q.faceDown && p.wild == q.wild;
        });
    };
    return a.table.gameState == b.table.gameState && a.table.wealth == b.table.wealth &&
           a.table.rngSeed == b.table.rngSeed && a.record.words == b.record.words && slotsEqual(a.slots, b.slots) &&
           a.deck.deckPosition == b.deck.deckPosition && a.lastHand == b.lastHand;
}

TEST_F(TrainerTableTest, ChangeHoldAtTheWarningLeavesEverythingAsBeforeThePress) {
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.isMistake(0b11111u) && a.isMistake(0); });
    start(tick, "[Trainer]\nWarn=1\n");
    send(press(DealButton));
    for (ButtonId draw : {DealButton, BetButton}) {
        const ProgramState before = state;
        const std::size_t from = recorder.log().size();
        send(press(draw));  // no answer scripted: Escape, "Change hold"
        const auto steps = logSince(from);
        ASSERT_EQ(steps.size(), 1u) << draw;
        EXPECT_TRUE(steps[0].starts_with("question \"Strategy check\" \"You are drawing to\n    ")) << steps[0];
        EXPECT_NE(steps[0].find(draw == BetButton ? "-- -- -- -- --" : trainer::holdText(firstDeal(tick, 0), 0b11111u)),
                  std::string::npos)
            << steps[0];
        EXPECT_TRUE(steps[0].ends_with("\"Draw anyway\" \"Change hold\" -> 1")) << steps[0];
        EXPECT_TRUE(sameState(state, before));
    }
}

TEST_F(TrainerTableTest, TheCasinoDrawIsWarnedToo) {
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.isMistake(0b11111u); });
    start(tick, "[Prefs]\nCasino=4294967295\n[Trainer]\nWarn=1\nAdviceWindow=1\n");
    send(press(InsertButton));
    send(press(DealDrawButton));
    ASSERT_EQ(state.table.gameState, Drawing);
    EXPECT_NE(recorder.toolWindowText().find("Jacks or better, 1 coin, meter 1"), std::string::npos)
        << recorder.toolWindowText();
    const ProgramState before = state;
    send(press(DealDrawButton));
    EXPECT_EQ(count("question \"Strategy check\""), 1u);
    EXPECT_TRUE(sameState(state, before));
    recorder.questionAnswers = {0};
    send(press(DealDrawButton));
    EXPECT_EQ(count("question \"Strategy check\""), 2u);
    EXPECT_NE(state.table.gameState, Drawing);
}

TEST_F(TrainerTableTest, NoWarningForRejectAllWhenNothingIsTheBestHold) {
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.best().kept == 0 && a.isMistake(0b11111u); });
    start(tick, "[Trainer]\nWarn=1\n");
    send(press(DealButton));
    send(press(BetButton));  // "Reject all" holds nothing, the best hold here
    EXPECT_EQ(count("question"), 0u);
    EXPECT_EQ(state.table.gameState, Idle);
}

TEST_F(TrainerTableTest, NoWarningForTheBestHoldButForRejectAllWhenNothingIsWorse) {
    const std::uint32_t best = tickWhere([](const auto& a) { return a.best().kept != 0 && a.best().kept != 0b11111u; });
    start(best, "[Trainer]\nWarn=1\n");
    send(press(DealButton));
    const auto deal = analysisOf(JacksOrBetter, 1, state.record.progressiveMeter(), firstDeal(best, 0));
    for (std::uint32_t i = 0; i < handSize; ++i)
        if (!((deal.best().kept >> i) & 1u)) send(clickOn(i));
    ASSERT_EQ(faceUp(), deal.best().kept);
    send(press(BetButton));  // "Reject all" is worse: warned
    EXPECT_EQ(count("question"), 1u);
    send(press(DealButton));  // the best hold: drawn at once
    EXPECT_EQ(count("question"), 1u);
    EXPECT_EQ(state.table.gameState == Drawing, false);
}

// The steps of a draw pressed on the deal of `tick`, with or without the warning answered
// "Draw anyway", from the press to the end of the game.
std::vector<std::string> drawSteps(platform::RecordingPlatform& recorder, std::uint32_t tick, ButtonId draw, bool warn) {
    resetProgramState();
    buttonHandles = {};
    const std::string ini = std::string(std::getenv("XDG_CONFIG_HOME")) + "/zarvik.ini";
    std::filesystem::remove(ini);
    if (warn) std::ofstream(ini) << "[Trainer]\nWarn=1\n";
    recorder.tick = tick;
    recorder.questionAnswers = {0};
    runProgram();
    recorder.deliver(Event::buttonCommand(recorder.button(DealButton + 1)));
    const std::size_t from = recorder.log().size();
    recorder.deliver(Event::buttonCommand(recorder.button(draw + 1)));
    std::vector<std::string> steps(recorder.log().begin() + static_cast<std::ptrdiff_t>(from), recorder.log().end());
    std::erase_if(steps, [](const std::string& step) { return step.starts_with("question "); });
    return steps;
}

TEST_F(TrainerTableTest, DrawAnywayRecordsTheSameStepsAsAnUnwarnedPress) {
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.isMistake(0b11111u) && a.isMistake(0); });
    for (ButtonId draw : {DealButton, BetButton}) {
        platform::RecordingPlatform unwarned, warned;
        platform::install(unwarned.platform());
        const auto plain = drawSteps(unwarned, tick, draw, false);
        const ProgramState after = state;
        platform::install(warned.platform());
        const auto anyway = drawSteps(warned, tick, draw, true);
        EXPECT_EQ(warned.entries({"question"}).size(), 1u);
        EXPECT_FALSE(plain.empty());
        EXPECT_EQ(anyway, plain) << draw;
        EXPECT_TRUE(sameState(state, after));
    }
    platform::install(recorder.platform());
}

TEST_F(TrainerTableTest, TheSessionReportCountsEveryGameThroughAResetOfStatistics) {
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.isMistake(0b11111u); });
    start(tick);
    send(press(DealButton));
    const auto first = analysisOf(JacksOrBetter, 1, state.record.progressiveMeter(), firstDeal(tick, 0));
    send(press(DealButton));  // kept as dealt: a mistake
    std::uint32_t won = state.record.winAmount();
    send(press(BetButton));  // two coins
    send(press(DealButton));
    const auto second = analysisOf(JacksOrBetter, 2, state.record.progressiveMeter(),
                                   {state.slots[0].card, state.slots[1].card, state.slots[2].card, state.slots[3].card,
                                    state.slots[4].card});
    for (std::uint32_t i = 0; i < handSize; ++i)
        if (!((second.best().kept >> i) & 1u)) send(clickOn(i));
    send(press(DealButton));  // the best hold
    if (state.table.gameState != Idle) send(press(BetButton));
    won += state.record.winAmount();
    command(ResetStatsCommand);
    command(SessionReportCommand);
    const auto boxes = recorder.entries({"messageBox \"Session report\""});
    ASSERT_EQ(boxes.size(), 1u);
    const std::string& box = boxes[0];
    const double perfect = (first.best().expectedPay() + second.best().expectedPay()) / 3;
    const double cost = first.shortfall(0b11111u);
    for (const std::string& figure :
         {std::string("Games: 2\n"), std::string("Coins bet: 3\n"), "Coins won: " + std::to_string(won) + "\n",
          "Actual return: " + trainer::percentText(won / 3.0) + "\n",
          "Perfect play on the same deals: " + trainer::percentText(perfect) + "\n",
          "Mistakes: 1, costing " + trainer::coinsText(cost) + " coins (" + trainer::moneyText(cost * 25) + ")"})
        EXPECT_NE(box.find(figure), std::string::npos) << figure << box;
    EXPECT_TRUE(box.ends_with(" plain application"));
}

}  // namespace
}  // namespace zarvik
