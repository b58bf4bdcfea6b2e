// The trainer at the table, on the recording platform: the menu and its settings, the
// advice panel through a game, the hint, the Strategy check, the options and the session report.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numeric>

#include "engine/deck.h"
#include "engine/evaluator.h"
#include "engine/machines.h"
#include "presentation/card_row.h"
#include "shell/menu_commands.h"
#include "shell/resources/menu_template.h"
#include "strategy/game_return.h"
#include "strategy/hold_order.h"
#include "shell/resources/dialog_templates.h"
#include "play/play_events.h"
#include "tests/shell_fixture.h"
#include "tests/strategy_test_helpers.h"
#include "tests/trainer_fixture.h"
#include "trainer/analysis/deal_analysis.h"
#include "trainer/analysis/double_up_odds.h"
#include "trainer/analysis/prepared_games.h"
#include "trainer/at_table/advice_panel.h"
#include "trainer/at_table/options_dialog.h"
#include "trainer/at_table/trainer_menu.h"
#include "trainer/chart/chart_window.h"
#include "trainer/text/advice_text.h"
#include "trainer/text/numbers_text.h"
#include "trainer/text/table_cards.h"

namespace zarvik {
namespace {

using platform::Event;
using platform::EventKind;
using namespace test::trainer_play;

// Positions matter as much as texts here: the popups and items are read by index, so inserting or
// moving one breaks the checks after it. The sizes are asserted first because a shorter list would
// be read past its end.
TEST_F(TrainerTableTest, TheMenuHasATrainerPopupBetweenFileAndHelp) {
    const auto& popups = mainMenu().popups;
    ASSERT_EQ(popups.size(), 3u);
    EXPECT_EQ(popups[0].text, "&File");
    EXPECT_EQ(popups[1].text, "&Trainer");
    EXPECT_FALSE(popups[1].atRightEnd);
    EXPECT_EQ(popups[2].text, "Help");
    const auto& items = popups[1].items;
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0].text, "&Advice window");
    EXPECT_TRUE(items[0].checkable);
    EXPECT_EQ(items[1].text, "&Warn before a mistake");
    EXPECT_TRUE(items[1].checkable);
    EXPECT_EQ(items[2].text, "&Hint");
    EXPECT_EQ(items[2].shortcutKey, 'H');
    EXPECT_FALSE(items[2].checkable);
    EXPECT_EQ(items[3].text, "Strategy &chart...");
    EXPECT_EQ(items[4].text, "&Bankroll...");
    EXPECT_EQ(items[5].text, "&Session report...");
    EXPECT_EQ(items[6].text, "&Practise...");
    EXPECT_EQ(items[7].text, "&Record mistakes");
    EXPECT_TRUE(items[7].checkable);
    EXPECT_EQ(items[8].text, "&Options...");
    // Every item's mnemonic is its own.
    std::vector<char> letters;
    // The mnemonic is the character after the ampersand. A text without one would still give a
    // letter, its first, because find returns npos and npos + 1 wraps to 0.
    for (const auto& item : items) letters.push_back(item.text[item.text.find('&') + 1]);
    // adjacent_find sees only neighbours, so the letters are sorted first to bring equal ones
    // together. They are compared as written, upper and lower case apart.
    std::sort(letters.begin(), letters.end());
    EXPECT_TRUE(std::adjacent_find(letters.begin(), letters.end()) == letters.end());
}

// With no Trainer section in the ini, a whole game and the start of another must leave no trace of
// the trainer, either in the recorded steps or in the file.
TEST_F(TrainerTableTest, WithTheTrainerOffNothingOfItShowsOrIsWritten) {
    writeIni("[Prefs]\nFlip=4294967295\n");
    recorder.tick = 77;
    // The close request comes last, so that the ini read below also holds whatever the program
    // writes as it ends.
    run({press(DealButton), clickOn(1), press(DealButton), press(DealButton), press(BetButton), press(BetButton),
         Event(EventKind::CloseRequest)});
    EXPECT_EQ(count("sidePanel"), 0u);
    EXPECT_EQ(count("toolWindow"), 0u);
    EXPECT_EQ(count("createInterfaceFont"), 0u);
    EXPECT_EQ(count("question"), 0u);
    // Not even a call that clears a check mark is allowed: an item that is off from the start is
    // left alone.
    EXPECT_EQ(count("menuCheck"), 0u);
    EXPECT_EQ(readIni().find("Trainer"), std::string::npos) << readIni();
}

// The steps of a scripted session, with or without the advice panel, leaving out the
// trainer's own: its panel, fonts, check marks and the white its painter fills with.
std::vector<std::string> tableSteps(platform::RecordingPlatform& recorder, bool withPanel) {
    // The program's state and button handles are globals that outlive a run. Without this reset
    // the second session would start from the wealth, record and cards that the first one left.
    resetProgramState();
    buttonHandles = {};
    // XDG_CONFIG_HOME must already be set, since a std::string cannot be built from the null
    // pointer getenv gives for a missing variable. The old ini is removed so that nothing one run
    // saved reaches the next.
    const std::string ini = std::string(std::getenv("XDG_CONFIG_HOME")) + "/zarvik.ini";
    std::filesystem::remove(ini);
    // The temporary stream is closed at the end of this statement, so the settings are on disk
    // before runProgram starts.
    std::ofstream(ini) << "[Prefs]\nFlip=4294967295\nDouble=4294967295\n"
                       << (withPanel ? "[Trainer]\nAdviceWindow=1\n" : "");
    // The deals follow from the tick, so one fixed value gives both sessions the same cards and
    // makes their steps comparable.
    recorder.tick = 314;
    // The handles come from the recorder passed in, not from the fixture's own, because each
    // session runs on a platform of its own.
    const auto press = [&](ButtonId b) { return Event::buttonCommand(recorder.button(b + 1)); };
    // The whole session is queued before the program starts and played inside the single
    // runProgram call. The events mix buttons, a mouse click and a key, so each way of giving
    // input is compared with and without the panel.
    for (const Event& e : {press(DealButton), Event::leftButtonDown(200, 150), Event::keyPress(platform::characterKey('4')),
                           press(DealButton), press(DealButton), press(BetButton), press(BetButton), press(DealButton),
                           press(BetButton), press(DealButton), Event(EventKind::CloseRequest)})
        recorder.pendingEvents.push_back(e);
    runProgram();
    std::vector<std::string> steps;
    for (const std::string& step : recorder.log()) {
        // The first three kinds of step are known by how they begin. The font and the white brush
        // are looked for anywhere in the entry, since they appear as arguments of other steps.
        // Both sessions go through the same filter.
        const bool trainers = step.starts_with("sidePanel") || step.starts_with("createInterfaceFont") ||
                              step.starts_with("menuCheck") || step.find("uiFont(") != std::string::npos ||
                              step.find("brush(255,255,255)") != std::string::npos;
        if (!trainers) steps.push_back(step);
    }
    return steps;
}

// Plays one script twice, first plain and then with the panel, and compares the steps that remain
// and the money and statistics at the end. Each platform has to be installed before its session
// runs.
TEST_F(TrainerTableTest, ThePanelChangesNoStepOfPlay) {
    platform::RecordingPlatform without, with;
    platform::install(without.platform());
    const auto plain = tableSteps(without, false);
    // A copy, taken now because the second session resets and overwrites the global state.
    const ProgramState after = state;
    platform::install(with.platform());
    const auto advised = tableSteps(with, true);
    // Proves that the second session really had a panel. Without this, two plain sessions would
    // compare equal and the test would say nothing.
    EXPECT_EQ(with.entries({"sidePanel show"}).size(), 1u);
    EXPECT_EQ(advised, plain);
    EXPECT_EQ(state.table.wealth, after.table.wealth);
    EXPECT_EQ(state.record.words, after.record.words);
    // The two local recorders end with this test, so the fixture's own is put back before they go
    // out of scope.
    platform::install(recorder.platform());
}

// The program starts without an ini. The file is read while it still runs, so each choice must be
// saved at once and not only at the close.
TEST_F(TrainerTableTest, TheCheckItemsAreKeptInATrainerSection) {
    start(5);
    command(AdviceWindowCommand);
    EXPECT_TRUE(recorder.sidePanelShown());
    ASSERT_EQ(recorder.entries({"sidePanel"}).size(), 1u);
    EXPECT_TRUE(recorder.entries({"sidePanel"})[0].starts_with("sidePanel show "));
    EXPECT_TRUE(recorder.menuItemChecked(AdviceWindowCommand));
    command(WarnBeforeMistakeCommand);
    EXPECT_TRUE(recorder.menuItemChecked(WarnBeforeMistakeCommand));
    // One search for the joined lines checks the order of the keys as well as their values. The
    // three settings nobody touched are written too, with their defaults.
    EXPECT_NE(readIni().find("[Trainer]\nAdviceWindow=1\nWarn=1\nWarnAbove=any\nTextSize=normal\nTiesAsOdds=1\n"),
              std::string::npos)
        << readIni();
    // The close must not drop or reset what was saved during play.
    send(Event(EventKind::CloseRequest));
    EXPECT_NE(readIni().find("AdviceWindow=1\nWarn=1\n"), std::string::npos) << readIni();
}

// The saved setting alone shows the panel and sets the check at start. The command is a toggle, so
// choosing it once from there turns both off and saves a 0 rather than removing the key.
TEST_F(TrainerTableTest, ASecondChoiceHidesThePanelAndClearsTheCheck) {
    start(5, "[Trainer]\nAdviceWindow=1\n");
    EXPECT_TRUE(recorder.sidePanelShown());
    EXPECT_TRUE(recorder.menuItemChecked(AdviceWindowCommand));
    EXPECT_FALSE(recorder.menuItemChecked(WarnBeforeMistakeCommand));
    command(AdviceWindowCommand);
    EXPECT_FALSE(recorder.sidePanelShown());
    EXPECT_EQ(count("sidePanel hide"), 1u);
    EXPECT_FALSE(recorder.menuItemChecked(AdviceWindowCommand));
    EXPECT_NE(readIni().find("AdviceWindow=0"), std::string::npos) << readIni();
    // The Prefs keys are not written by the trainer.
    EXPECT_EQ(readIni().find("[Prefs]"), std::string::npos) << readIni();
}

// A hold is a mask with bit i set when card i is kept, so 0b11111 is the fresh deal with every
// card face up. The expected text is worked out from the same tick, variation, bet and meter as
// the game on the table.
TEST_F(TrainerTableTest, InADealTheWindowRanksTheHoldsAndMarksTheMarking) {
    const std::uint32_t tick = 11;
    start(tick, "[Trainer]\nAdviceWindow=1\n");
    send(press(DealButton));
    ASSERT_EQ(state.table.gameState, Drawing);
    const auto cards = firstDeal(tick, JacksOrBetter);
    // Calculated once and used for both checks: marking cards changes which hold is pointed at,
    // not the values of the holds.
    const auto expected = analysisOf(JacksOrBetter, 1, paidMeter(), cards);
    EXPECT_EQ(panelLines(), shownLines(adviceShown(expected, 0b11111u, quarterStyle()).text));
    EXPECT_EQ(panelLines().front(), "Jacks or better \u00b7 25c \u00b7 1 coin") << "a machine without Progressive shows no meter";

    // The click turns down card 0 and the key '4' turns down the fourth card, bit 3. From 11111
    // that takes away 1 and 8, leaving 10110.
    send(clickOn(0));
    send(Event::keyPress(platform::characterKey('4')));
    EXPECT_EQ(panelLines(), shownLines(adviceShown(expected, 0b10110u, quarterStyle()).text));
    // The newline put in front lets the search for a line starting with the mark also match the
    // very first line.
    EXPECT_NE(("\n" + panelText()).find("\n> "), std::string::npos) << "the marking is marked";
    EXPECT_NE(panelText().find(trainer::holdText(cards, 0b10110u)), std::string::npos);
}

// The deal is chosen so that its best hold is neither all five cards nor none. The click must then
// act on the table just as clicks on the cards would, with flips and sounds, and leave the game in
// Drawing.
TEST_F(TrainerTableTest, AClickOnAListedHoldMarksItOnTheTable) {
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.best().kept != 0b11111u && a.best().kept != 0; });
    start(tick, "[Prefs]\nFlip=4294967295\n[Trainer]\nAdviceWindow=1\n");
    send(press(DealButton));
    const auto deal = analysisOf(JacksOrBetter, 1, paidMeter(), firstDeal(tick, JacksOrBetter));
    const auto advice = trainer::dealAdvice(deal, 0b11111u, quarterStyle());
    // The second line of the list: the second best hold.
    const auto line = std::find(advice.holdOfLine.begin(), advice.holdOfLine.end(), std::optional(deal.ranked[1].kept));
    ASSERT_NE(line, advice.holdOfLine.end());
    // holdOfLine runs parallel to the lines of the advice, with the hold a line stands for or
    // nothing, so the index found there is also the row on screen.
    const int row = static_cast<int>(line - advice.holdOfLine.begin());
    const std::size_t from = recorder.log().size();
    // Rows are 16 pixels high and start 8 pixels down, and the 5 puts the click inside the row.
    // Row 3, for example, is clicked at 8 + 48 + 5 = 61.
    recorder.clickSidePanel(20, 8 + row * 16 + 5);
    EXPECT_EQ(faceUp(), deal.ranked[1].kept);
    EXPECT_EQ(state.table.gameState, Drawing);
    const auto steps = logSince(from);
    // All five cards start face up, so only the discards flip: keeping 0b00011 gives three sounds.
    // The & 31 is needed because ~ also sets the bits above the five cards.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "sound 1302 async"), std::popcount(~deal.ranked[1].kept & 31u));
    recorder.clickSidePanel(20, 2);  // above the list: nothing
    EXPECT_EQ(faceUp(), deal.ranked[1].kept);
}

TEST_F(TrainerTableTest, AfterTheDrawTheWindowReviewsTheHoldAndGivesTheReturns) {
    // A deal whose best hold is not "keep them all", drawn as dealt: a mistake.
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.shortfall(0b11111u) > 1e-9; });
    // The 1e-9 in the search above keeps rounding from counting as a loss, so a hold that ties
    // with the best is not taken for a mistake.
    start(tick, "[Trainer]\nAdviceWindow=1\n");
    send(press(DealButton));
    // Read between the deal and the draw, so that the review and the returns below are worked out
    // with the meter this game was played for.
    const std::uint32_t meter = paidMeter();
    send(press(DealButton));
    ASSERT_EQ(state.table.gameState, Idle);
    const auto deal = analysisOf(JacksOrBetter, 1, meter, firstDeal(tick, JacksOrBetter));
    const std::vector<std::string> review = shownLines(trainer::drawReview(deal, 0b11111u, quarterStyle()));
    const std::vector<std::string> lines = panelLines();
    // The panel has more lines after the review, so only its beginning is compared. This check
    // must stop the test first, because the range built below would otherwise run past the end.
    ASSERT_GE(lines.size(), review.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(review.size())), review);
    const std::string text = panelText();
    EXPECT_NE(text.find("Cost  " + trainer::coinsText(deal.shortfall(0b11111u)) + " coins"), std::string::npos) << text;
    const auto game = trainer::preparedGame(JacksOrBetter);
    // The returns are calculated afresh for one coin and for five with the same meter, and must
    // appear beside the review whatever the bet was.
    const double atOne = strategy::computeReturn(*game, 1, meter).returnFraction;
    const double atFive = strategy::computeReturn(*game, 5, meter).returnFraction;
    EXPECT_NE(text.find("At 1 coin:  " + trainer::percentText(atOne)), std::string::npos) << text;
    EXPECT_NE(text.find("At 5 coins: " + trainer::percentText(atFive)), std::string::npos) << text;
    EXPECT_EQ(text.find("meter"), std::string::npos) << "a machine without Progressive has no meter to name";
}

TEST_F(TrainerTableTest, AtADoubleUpOfferTheWindowGivesTheChances) {
    // A paying deal best kept whole, on a double-up machine.
    const std::uint32_t tick =
        tickWhere([](const auto& a) { return a.best().kept == 0b11111u && a.best().expectedPay() >= 1; });
    // The Double setting turns the offer on. Keeping all five cards makes the pay certain, so a
    // deal whose best hold is that one and which expects at least 1 coin is sure to win and to
    // bring the offer.
    start(tick, "[Prefs]\nDouble=4294967295\n[Trainer]\nAdviceWindow=1\n");
    send(press(DealButton));
    send(press(DealButton));
    ASSERT_EQ(state.table.gameState, DoubleOffer);
    const std::uint32_t win = state.record.winAmount();
    // No dealer's card is known yet, so the first field is empty and the odds are those of the
    // full 52 cards.
    trainer::DoubleUpMoment offer{std::nullopt, trainer::doubleUpOdds(52), win, 4294967295u / 25, 25};
    std::string text = panelText();
    EXPECT_NE(text.find(shownText(trainer::doubleUpAdvice(offer))), std::string::npos) << text;
    // Whatever the first card is, 3 of the other 51 share its rank: 3/51 = 5.88% for a tie. The
    // remaining 48 split evenly over all the cases, 24/51 = 47.06% each way.
    EXPECT_NE(text.find("47.06%"), std::string::npos) << text;
    EXPECT_NE(text.find("5.88%"), std::string::npos) << text;
    // The best hold was drawn, so the review that stays in the panel shows no loss.
    EXPECT_NE(text.find("Cost  0 coins"), std::string::npos) << text;

    // Once the dealer's card shows, the chances are against that card.
    send(press(DealButton));
    ASSERT_EQ(state.table.gameState, DoublePick);
    // The dealer's card is in slot 0, and may be read only once the state is DoublePick, which the
    // line above makes sure of.
    const CardCode dealer = state.slots[0].card;
    const trainer::DoubleUpMoment pick{dealer, trainer::doubleUpOddsAgainst(dealer, 52), win, 4294967295u / 25, 25};
    text = panelText();
    EXPECT_NE(text.find("Dealer shows " + trainer::tableCardText(dealer)), std::string::npos) << text;
    EXPECT_NE(text.find(shownText(trainer::doubleUpAdvice(pick))), std::string::npos) << text;
}

// The flip sound is synchronous, so anything put on screen after it would appear late. The panel
// is therefore captured at the moment each sound is recorded, and only the capture at the fifth
// may hold the advice.
TEST_F(TrainerTableTest, TheAdviceIsOnScreenBeforeTheLastFlipSoundOfTheDeal) {
    start(23, "[Trainer]\nAdviceWindow=1\n");
    std::vector<std::string> atFlips;  // what the panel shows as each flip sound starts
    recorder.onRecord = [&](const std::string& entry) {
        if (entry == "sound 1301 sync") atFlips.push_back(panelText());
    };
    send(press(DealButton));
    // The hook holds a reference to the local vector, so it is taken off before later steps can
    // call it.
    recorder.onRecord = nullptr;
    // There is one sound for each card dealt. The checks below index captures 3 and 4, so the
    // count has to be certain first.
    ASSERT_EQ(atFlips.size(), 5u);
    const std::string advice = platform::plainText(
        trainer::dealAdvice(analysisOf(JacksOrBetter, 1, 1, firstDeal(23, JacksOrBetter)), 0b11111u, quarterStyle())
            .text);
    EXPECT_NE(atFlips[4].find("Your hold (>)"), std::string::npos) << "the advice shows with the last face";
    EXPECT_EQ(atFlips[3].find("Your hold (>)"), std::string::npos) << "and not before it";
    // Finished values must be there by then, not the text shown while they are being worked out.
    EXPECT_EQ(atFlips[4].find("Working"), std::string::npos) << atFlips[4];
}

// Each case is laid on the table by hand, and the hint is compared with a best hold found
// separately through the strategy code. The list includes jokers, deuces and hands where several
// holds pay the same, where only the tie rule decides.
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
    // One real deal brings the game into Drawing. The hint leaves it there, so each case can
    // simply replace the cards of the one before.
    send(press(DealButton));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        // The case's cards on the table in Drawing, all marked for discard.
        state.table.variation = c.variation;
        const std::array<CardCode, handSize> cards = test::cardsOf(c.cards);
        for (std::uint32_t i = 0; i < handSize; ++i) state.slots[i].card = cards[i];
        // Play announces the deal as its own would be, then all its cards are marked away.
        detail::playWatcher()->dealt(dealOnTable(1, 1));
        detail::playWatcher()->beforeLastReveal();
        // Writing to the slots directly bypasses the code that reports a change of marking, so the
        // watcher is told by hand that nothing is kept, mask 0.
        for (HandSlot& slot : state.slots) slot.faceDown = 1;
        detail::playWatcher()->markingChanged(0);
        // The hold zarvik-odds return plays: the best over the cards sorted by code.
        std::array<std::uint32_t, handSize> order{};
        std::iota(order.begin(), order.end(), 0u);
        // Afterwards order[k] is the place on the table of the card with the k-th lowest code,
        // which is what turns a hold over the sorted cards back into one over the table.
        std::sort(order.begin(), order.end(), [&](auto a, auto b) { return cards[a] < cards[b]; });
        strategy::DealCards sorted{};
        for (std::uint32_t i = 0; i < handSize; ++i) sorted[i] = cards[order[i]];
        // The bet and meter are the same 1 and 1 that the deal was announced with; other values
        // could rank the holds differently.
        const strategy::HoldValues holds(*trainer::preparedGame(c.variation), strategy::payAmounts(c.variation, 1, 1));
        const HoldMask sortedBest = strategy::bestHold(holds, sorted);
        HoldMask best = 0;
        // Carries each bit back to its card's place on the table. With order {1, 0, 3, 4, 2} and a
        // sorted hold of 0b11110, the bits go to places 0, 3, 4 and 2, giving 0b11101.
        for (std::uint32_t i = 0; i < handSize; ++i)
            if ((sortedBest >> i) & 1u) best |= 1u << order[i];

        const std::size_t from = recorder.log().size();
        command(HintCommand);
        EXPECT_EQ(faceUp(), best);
        EXPECT_EQ(state.table.gameState, Drawing);
        const auto steps = logSince(from);
        // Every card was face down, so the flips are the cards kept, where a click on a listed
        // hold from a fresh deal flips the discards.
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "sound 1302 async"), std::popcount(best));
    }
}

// The command is still accepted while Idle, but must not record a single step: no sound, no
// painting and no message.
TEST_F(TrainerTableTest, TheHintDoesNothingOutsideADeal) {
    start(3);
    const ProgramState before = state;
    const std::size_t from = recorder.log().size();
    command(HintCommand);
    EXPECT_TRUE(logSince(from).empty());
    EXPECT_EQ(state.slots[0].faceDown, before.slots[0].faceDown);
    EXPECT_EQ(state.table.gameState, Idle);
}

// Compares the parts of the state that a draw or a deal could move: the game state, money, random
// seed, statistics, cards, place in the deck and last hand. A field not named here may differ
// unnoticed, so a new one that play changes has to be added.
bool sameState(const ProgramState& a, const ProgramState& b) {
    auto slotsEqual = [](const Hand& x, const Hand& y) {
        // This form of std::equal takes its length from the first hand alone, which is enough
        // because both are of the same type.
        return std::equal(x.begin(), x.end(), y.begin(), [](const HandSlot& p, const HandSlot& q) {
            return p.card == q.card && p.faceDown == q.faceDown && p.wild == q.wild;
        });
    };
    return a.table.gameState == b.table.gameState && a.table.wealth == b.table.wealth &&
           a.table.rngSeed == b.table.rngSeed && a.record.words == b.record.words && slotsEqual(a.slots, b.slots) &&
           a.deck.deckPosition == b.deck.deckPosition && a.lastHand == b.lastHand;
}

TEST_F(TrainerTableTest, ChangeHoldAtTheWarningLeavesEverythingAsBeforeThePress) {
    // Drawing with all five kept and rejecting all five must both be mistakes, because the loop
    // below expects a question from either button on the same deal.
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.shortfall(0b11111u) > 1e-9 && a.shortfall(0) > 1e-9; });
    start(tick, "[Trainer]\nWarn=1\n");
    send(press(DealButton));
    // One deal serves both presses: calling off the first leaves everything unchanged, so the
    // second starts from the same place.
    for (ButtonId draw : {DealButton, BetButton}) {
        const ProgramState before = state;
        const std::size_t from = recorder.log().size();
        send(press(draw));  // no answer scripted: Escape, "Change hold"
        const auto steps = logSince(from);
        // The question is the only step. Any sound, flip or repaint before the answer would add
        // another.
        ASSERT_EQ(steps.size(), 1u) << draw;
        EXPECT_TRUE(steps[0].starts_with("question \"Strategy check\" \"You are drawing to\n ")) << steps[0];
        // The question names the hold the button would play, not the marking on the table. The
        // reject button therefore shows five dashes, although all the cards are still face up.
        EXPECT_NE(steps[0].find(draw == BetButton ? " --  --  --  --  --" : trainer::holdText(firstDeal(tick, 0), 0b11111u)),
                  std::string::npos)
            << steps[0];
        // Escape and the default answer "Change hold"; the box leaves the card row in sight.
        EXPECT_TRUE(steps[0].ends_with("\"&Draw anyway\" \"Change hold\" clear 4,80,636,240 -> cancel")) << steps[0];
        EXPECT_TRUE(sameState(state, before));
    }
}

// While the question is open the panel must mark the hold asked about, here none, and go back to
// the marking on the table once the draw is called off. The panel is captured as the question is
// recorded.
TEST_F(TrainerTableTest, DuringTheQuestionTheAdviceMarksTheHoldAskedAbout) {
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.shortfall(0) > 0.05 && a.best().kept != 0b11111u; });
    start(tick, "[Trainer]\nWarn=1\nAdviceWindow=1\n");
    send(press(DealButton));
    const auto deal = analysisOf(JacksOrBetter, 1, paidMeter(), firstDeal(tick, JacksOrBetter));
    std::string atQuestion;
    recorder.onRecord = [&](const std::string& entry) {
        if (entry.starts_with("question")) atQuestion = panelText();
    };
    send(press(BetButton));  // "Reject all": the five discards
    recorder.onRecord = nullptr;
    // The panel's text ends each line with a newline, the last one too, so the expected text is
    // joined the same way.
    const auto asked = shownLines(adviceShown(deal, 0, quarterStyle()).text);
    std::string expected;
    for (const std::string& line : asked) expected += line + "\n";
    EXPECT_EQ(atQuestion, expected);
    // Called off: the advice marks the table's marking again.
    EXPECT_EQ(panelLines(), shownLines(adviceShown(deal, 0b11111u, quarterStyle()).text));
}

// A hold of the deal that falls short of the best by more than nothing and less than `below`.
std::optional<HoldMask> smallMistake(const trainer::DealAnalysis& a, double below) {
    // The ranking runs from the best hold down, so the first match is also the cheapest mistake.
    // With shortfalls 0, 0, 0.12 and 0.4 and a limit of 0.25, the two tied best holds are passed
    // over and the 0.12 hold is returned.
    for (const auto& hold : a.ranked)
        if (a.shortfall(hold.kept) > 1e-9 && a.shortfall(hold.kept) < below) return hold.kept;
    // No hold falls inside the range. The callers' search for a tick uses this to pass over such
    // deals.
    return std::nullopt;
}

TEST_F(TrainerTableTest, OnlyHoldsCostingMoreThanTheThresholdAreWarned) {
    const std::uint32_t tick =
        tickWhere([](const auto& a) { return a.shortfall(0) > 0.25 && smallMistake(a, 0.25).has_value(); });
    // The threshold is in coins. The deal offers a mistake on each side of it: rejecting all costs
    // more than 0.25, and some other hold costs less.
    start(tick, "[Trainer]\nWarn=1\nWarnAbove=0.25\n");
    send(press(DealButton));
    send(press(BetButton));  // "Reject all": costly, asked and called off
    EXPECT_EQ(count("question"), 1u);
    const auto deal = analysisOf(JacksOrBetter, 1, paidMeter(), firstDeal(tick, JacksOrBetter));
    // The value is certain to be there, because the tick was chosen for a deal that has one.
    const HoldMask small = *smallMistake(deal, 0.25);
    // The refused draw left all five cards face up, so clicking each card outside the hold marks
    // exactly that hold.
    for (std::uint32_t i = 0; i < handSize; ++i)
        if (!((small >> i) & 1u)) send(clickOn(i));
    send(press(DealButton));  // a mistake, but below the threshold
    EXPECT_EQ(count("question"), 1u);
    // The state is only required to have left Drawing, which shows that the draw went through
    // without asking.
    EXPECT_NE(state.table.gameState, Drawing);
}

TEST_F(TrainerTableTest, TheCasinoDrawIsWarnedToo) {
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.shortfall(0b11111u) > 1e-9; });
    start(tick, "[Prefs]\nCasino=4294967295\n[Trainer]\nWarn=1\nAdviceWindow=1\n");
    // In this presentation a coin goes in first, and then a single button both deals and draws.
    // The warning must come at its second press only.
    send(press(InsertButton));
    send(press(DealDrawButton));
    ASSERT_EQ(state.table.gameState, Drawing);
    EXPECT_EQ(panelLines().front(), "Jacks or better \u00b7 25c \u00b7 1 coin") << "a machine without Progressive shows no meter";
    const ProgramState before = state;
    send(press(DealDrawButton));
    EXPECT_EQ(count("question \"Strategy check\""), 1u);
    EXPECT_TRUE(sameState(state, before));
    // Only now is an answer scripted. The earlier press had none and was called off, while this
    // one confirms and so draws.
    recorder.questionAnswers = {platform::Answer::Confirm};
    send(press(DealDrawButton));
    EXPECT_EQ(count("question \"Strategy check\""), 2u);
    EXPECT_NE(state.table.gameState, Drawing);
}

TEST_F(TrainerTableTest, NoWarningForRejectAllWhenNothingIsTheBestHold) {
    // The second condition rules out deals where keeping everything ties with keeping nothing. The
    // marking on the table is thus a real mistake, and silence shows that the hold played is what
    // is judged.
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.best().kept == 0 && a.shortfall(0b11111u) > 1e-9; });
    start(tick, "[Trainer]\nWarn=1\n");
    send(press(DealButton));
    send(press(BetButton));  // "Reject all" holds nothing, the best hold here
    EXPECT_EQ(count("question"), 0u);
    EXPECT_EQ(state.table.gameState, Idle);
}

// The reverse case: the best hold keeps some cards but not all. The same marking is refused a
// silent draw under one button and granted it under the other.
TEST_F(TrainerTableTest, NoWarningForTheBestHoldButForRejectAllWhenNothingIsWorse) {
    const std::uint32_t best = tickWhere([](const auto& a) { return a.best().kept != 0 && a.best().kept != 0b11111u; });
    start(best, "[Trainer]\nWarn=1\n");
    send(press(DealButton));
    const auto deal = analysisOf(JacksOrBetter, 1, paidMeter(), firstDeal(best, 0));
    for (std::uint32_t i = 0; i < handSize; ++i)
        if (!((deal.best().kept >> i) & 1u)) send(clickOn(i));
    // Makes sure the clicks left exactly the best hold face up before the two buttons are tried on
    // it.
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
    // As in tableSteps, the state, the handles and the ini are cleared first, so that two calls
    // differ only in the warning.
    resetProgramState();
    buttonHandles = {};
    const std::string ini = std::string(std::getenv("XDG_CONFIG_HOME")) + "/zarvik.ini";
    std::filesystem::remove(ini);
    if (warn) std::ofstream(ini) << "[Trainer]\nWarn=1\n";
    recorder.tick = tick;
    // One answer is ready for the question. In a run without the warning nothing asks, and it
    // stays unused.
    recorder.questionAnswers = {platform::Answer::Confirm};
    // No events are queued here: the program starts up, and the presses are then delivered one at
    // a time, which allows the log to be cut between the deal and the draw.
    runProgram();
    recorder.deliver(Event::buttonCommand(recorder.button(DealButton + 1)));
    const std::size_t from = recorder.log().size();
    recorder.deliver(Event::buttonCommand(recorder.button(draw + 1)));
    std::vector<std::string> steps(recorder.log().begin() + static_cast<std::ptrdiff_t>(from), recorder.log().end());
    // The question itself is the one step that may differ, so it is taken out before the lists are
    // compared.
    std::erase_if(steps, [](const std::string& step) { return step.starts_with("question "); });
    return steps;
}

TEST_F(TrainerTableTest, DrawAnywayRecordsTheSameStepsAsAnUnwarnedPress) {
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.shortfall(0b11111u) > 1e-9 && a.shortfall(0) > 1e-9; });
    for (ButtonId draw : {DealButton, BetButton}) {
        // Fresh recorders for each button keep the log and the unused answers of one pass out of
        // the next.
        platform::RecordingPlatform unwarned, warned;
        platform::install(unwarned.platform());
        const auto plain = drawSteps(unwarned, tick, draw, false);
        // Copied before the warned run resets the global state, for the comparison at the end.
        const ProgramState after = state;
        platform::install(warned.platform());
        const auto anyway = drawSteps(warned, tick, draw, true);
        // Together with the check that the plain list is not empty, this keeps the comparison from
        // passing on two runs that did nothing or never asked.
        EXPECT_EQ(warned.entries({"question"}).size(), 1u);
        EXPECT_FALSE(plain.empty());
        EXPECT_EQ(anyway, plain) << draw;
        EXPECT_TRUE(sameState(state, after));
    }
    platform::install(recorder.platform());
}

// Plays two games, one with a mistake at one coin and one played perfectly at two, then clears the
// statistics. The report must still count both, so it cannot be drawn from the statistics that
// were reset.
TEST_F(TrainerTableTest, TheSessionReportCountsEveryGameThroughAResetOfStatistics) {
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.shortfall(0b11111u) > 1e-9; });
    start(tick);
    send(press(DealButton));
    // Worked out before the draw, while the meter is still the one this game was dealt with.
    const auto first = analysisOf(JacksOrBetter, 1, paidMeter(), firstDeal(tick, 0));
    send(press(DealButton));  // kept as dealt: a mistake
    std::uint32_t won = state.record.winAmount();
    send(press(BetButton));  // two coins
    send(press(DealButton));
    // firstDeal gives only the first hand of a tick, so the second is read from the table. The 2
    // is the bet, which the pays depend on.
    const auto second = analysisOf(JacksOrBetter, 2, paidMeter(), tableCards());
    for (std::uint32_t i = 0; i < handSize; ++i)
        if (!((second.best().kept >> i) & 1u)) send(clickOn(i));
    send(press(DealButton));  // the best hold
    // A win may bring a double-up offer, and this press turns it down so that the game is settled
    // before the report is opened.
    if (state.table.gameState != Idle) send(press(BetButton));
    won += state.record.winAmount();
    command(ResetStatsCommand);
    command(SessionReportCommand);
    EXPECT_EQ(count("toolWindow open \"Zarvik session review\" inactive"), 1u);
    const platform::RecordedView* figuresView = recorder.canvasOf("Zarvik session review", 1);
    ASSERT_NE(figuresView, nullptr);
    const std::string text = figuresView->textContent();
    // Pays are in coins and a coin is 25 cents, so the amounts are in cents. Only the first game
    // adds to the cost, since the second was played with the best hold.
    const double perfect = (first.best().expectedPay() + second.best().expectedPay()) * 25;
    const double cost = first.shortfall(0b11111u) * 25;
    // The bets were 1 and 2 coins, 3 x 25 = 75 cents. Each percentage is a share of that: the
    // winnings are divided by 3 coins, the perfect play by 75 cents.
    const std::vector<std::vector<std::string>> figures = {
        {"Games played", "2"},
        {"Money bet", "$0.75"},
        {"Draws paid", trainer::moneyText(won * 25.0), trainer::percentText(won / 3.0)},
        {"Perfect play", trainer::moneyText(perfect), trainer::percentText(perfect / 75)},
        {"Mistakes cost", trainer::costText(cost), "1 mistake"},
    };
    for (const auto& figure : figures) EXPECT_TRUE(someLineHas(text, figure)) << figure[0] << "\n" << text;
}

TEST_F(TrainerTableTest, ThePanelStaysBesideTheTableThroughSwitchesOfThePresentation) {
    start(9, "[Trainer]\nAdviceWindow=1\n");
    const std::string before = panelText();
    ASSERT_FALSE(before.empty());
    // The box is flipped twice, so the table ends in the presentation it began with and the
    // panel's text can be compared with the first one.
    for (int i = 0; i < 2; ++i) {
        // The dialog runs inside the command, so its script has to be queued beforehand.
        recorder.dialogScripts.push_back({{CasinoBox, {}}, {platform::okIdentifier, {}}});
        command(PreferencesCommand);
    }
    EXPECT_TRUE(recorder.sidePanelShown());
    EXPECT_EQ(count("sidePanel"), 1u) << "shown once, never hidden or shown again";
    EXPECT_EQ(panelText(), before);
}

TEST_F(TrainerTableTest, OptionsAreKeptAndTheTextSizeResizesThePanel) {
    start(9, "[Trainer]\nAdviceWindow=1\n");
    using trainer::FirstTextSizeButton;
    using trainer::FirstWarningButton;
    // Third warning level, third text size, and a click on the ties box, which is on by default
    // and so goes off. Nothing is saved until OK.
    recorder.dialogScripts.push_back({{FirstWarningButton + 2, {}}, {FirstTextSizeButton + 2, {}},
                                      {trainer::TiesAsOddsBox, {}}, {platform::okIdentifier, {}}});
    command(TrainerOptionsCommand);
    EXPECT_NE(readIni().find("WarnAbove=0.25\nTextSize=large\nTiesAsOdds=0\n"), std::string::npos) << readIni();
    // The recording's fonts are 8 pixels a column at the desktop's size: 10 at Large.
    ASSERT_FALSE(recorder.sidePanel().texts().empty());
    EXPECT_EQ(recorder.sidePanel().texts().front().charWidth, 10) << "the panel draws at Large";
    const auto shows = recorder.entries({"sidePanel show"});
    ASSERT_EQ(shows.size(), 2u);
    // "sidePanel show " is 15 characters long, so the rest starts with the panel's width, and stoi
    // stops after that number.
    EXPECT_GT(std::stoi(shows[1].substr(15)), std::stoi(shows[0].substr(15)));
    // Cancel keeps everything as it was.
    recorder.dialogScripts.push_back({{FirstTextSizeButton, {}}, {platform::cancelIdentifier, {}}});
    command(TrainerOptionsCommand);
    // A size was picked before the cancel, so an unchanged count shows that picking alone does not
    // resize the panel.
    EXPECT_EQ(recorder.entries({"sidePanel show"}).size(), 2u);
    EXPECT_NE(readIni().find("TextSize=large"), std::string::npos);
}

TEST_F(TrainerTableTest, OnANarrowScreenThePanelTakesSmallerTextRatherThanBeingCut) {
    // Must be set before the start, because the saved setting shows the panel at once.
    recorder.sidePanelRoomPixels = 300;
    start(9, "[Trainer]\nAdviceWindow=1\n");
    const auto shows = recorder.entries({"sidePanel show"});
    // The size is settled before the panel appears: it is shown once, already fitting. At full
    // size 48 columns of 8 pixels take 384, too wide even without the margins.
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_LE(std::stoi(shows[0].substr(15)), 300);
    // The recording's fonts are 8 pixels a column at the desktop's size: 48 columns and the
    // margins fit in 300 pixels from 70% down, and 70% is what the panel takes.
    const auto fonts = recorder.entries({"createInterfaceFont uiFont(fixed"});
    ASSERT_FALSE(fonts.empty());
    EXPECT_EQ(fonts.front(), "createInterfaceFont uiFont(fixed,100)") << "tried at the size chosen first";
    EXPECT_EQ(fonts.back(), "createInterfaceFont uiFont(fixed,70,bold)");
}

TEST_F(TrainerTableTest, BetweenCasinoGamesTheAdviceAndTheChartAreForTheBetMade) {
    start(5, "[Prefs]\nCasino=4294967295\nSound=0\n[Stats]\nWealth=100000\n[Trainer]\nAdviceWindow=1\n");
    // The chart is opened before any coin goes in, so it has to follow the bet as well as the
    // panel.
    command(StrategyChartCommand);
    for (int coin = 0; coin < 5; ++coin) send(press(InsertButton));  // the fifth deals
    ASSERT_EQ(state.table.gameState, Drawing);
    send(press(DealDrawButton));
    // A win may bring the double-up offer. In this presentation the fifth discard button turns it
    // down.
    if (state.table.gameState == DoubleOffer) send(press(DiscardButton5));
    ASSERT_EQ(state.table.gameState, Idle);
    // The bet can no longer be read from the machine at this point, so a 5 in the texts must come
    // from the game just played.
    ASSERT_EQ(state.record.coinsIn(), 0u) << "the coins of the game are gone from the machine";
    const std::string text = panelText();
    EXPECT_NE(text.find("5 coins"), std::string::npos) << text;
    // The space after "coin" matters: the list of returns has its own "At 1 coin:" line, which
    // must not count as a match.
    EXPECT_EQ(text.find("1 coin "), std::string::npos) << text;
    const platform::RecordedView* chart = recorder.canvasOf(trainer::chartTitle, trainer::ChartWindow::ChartCanvas);
    ASSERT_NE(chart, nullptr);
    EXPECT_NE(chart->textContent().find("\u00b7 5 coins \u00b7"), std::string::npos) << chart->textContent();
}

TEST_F(TrainerTableTest, ASettledGameKeepsItsOwnMachineAndMoneyAfterAMachineChange) {
    // A loss of more than 0.1 coin is over 2.5 cents at this machine's 25 cents, so the cost in
    // money is not a rounding matter.
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.shortfall(0b11111u) > 0.1; });
    start(tick, "[Prefs]\nSound=0\n[Stats]\nWealth=100000\n[Trainer]\nAdviceWindow=1\n");
    send(press(DealButton));
    const trainer::DealAnalysis deal =
        analysisOf(JacksOrBetter, 1, paidMeter(), tableCards());
    send(press(DealButton));
    if (state.table.gameState == DoubleOffer) send(press(BetButton));
    // Picks the eighth denomination, number 7 counted from 0, and accepts. The bet and the cards
    // of the settled game stay as they were.
    recorder.dialogScripts.push_back({platform::DialogStep{FirstDenominationButton + 7, {}},
                                      platform::DialogStep{platform::okIdentifier, {}}});
    command(ChooseMachineCommand);
    ASSERT_EQ(state.table.denomination, 7u);
    const std::vector<std::string> lines = panelLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("Last draw: Jacks or better \u00b7 25c \u00b7 1 coin"), std::string::npos) << lines[0];
    // Still 25 cents a coin: the review must use the money of the machine the hand was played on,
    // not of the one now chosen.
    const std::string cost = trainer::costText(deal.shortfall(0b11111u) * 25);
    EXPECT_NE(panelText().find("(" + cost + ")"), std::string::npos) << panelText();
}

// Neither the panel nor the warning is on during play, so this shows that a game is remembered all
// the same and can be reviewed when the panel is opened later.
TEST_F(TrainerTableTest, TheAdviceTurnedOnAfterAGameReviewsItsDraw) {
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.shortfall(0b11111u) > 1e-9; });
    start(tick, "[Prefs]\nSound=0\n");
    recorder.deferBackgroundWork = true;  // nothing is worked out until it is asked for
    send(press(DealButton));
    send(press(DealButton));
    if (state.table.gameState == DoubleOffer) send(press(BetButton));
    command(AdviceWindowCommand);
    // Background work was held back, so it is run by hand here. Only after that may the review be
    // expected in place of the text shown while working.
    recorder.runBackgroundTasks();
    const std::string text = panelText();
    EXPECT_EQ(text.find("Working out"), std::string::npos) << text;
    EXPECT_NE(text.find("Last draw:"), std::string::npos) << text;
}

}  // namespace
}  // namespace zarvik
