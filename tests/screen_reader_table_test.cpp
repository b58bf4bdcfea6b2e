// The whole program on the recording platform with a screen reader: what each step announces,
// in order, the table's parts it exposes, the reading keys, and that play is unchanged by it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/machines.h"
#include "engine/program_state.h"
#include "platform/recording/recorded_accessibility.h"
#include "platform/recording/recording_platform.h"
#include "presentation/buttons.h"
#include "presentation/graphics_resources.h"
#include "presentation/text_format.h"
#include "shell/main_window.h"
#include "shell/screen_reader/screen_reader.h"
#include "shell/screen_reader/spoken_words.h"
#include "tests/shell_fixture.h"
#include "trainer/at_table/trainer.h"

namespace zarvik {
namespace {

using platform::AccessibleItem;
using platform::AccessibleRole;
using platform::Event;
using platform::Key;
using platform::characterKey;

// Runs the program against recorded platform services and checks what a screen reader would be
// told. A test calls start() with its preferences, sends keys, button presses and menu commands
// through deliver(), then reads the results from heard(), exposed(), the run's log and the global
// program state. Since heard() returns just what is new since its last call, tests also call it to
// throw away announcements they are not about. Some tests overwrite cards or credits in the state
// between events to reach a known situation, and the last one plays the same events with and
// without a reader.
Event key(char c) { return Event::keyPress(characterKey(c)); }

// Takes the cards face down as well as face up. The result is a copy, so a hand read before a draw
// can still be compared afterwards, and the new hand needs a second call.
FiveCards slotCards() {
    FiveCards cards{};
    for (std::uint32_t i = 0; i < handSize; ++i) cards[i] = state.slots[i].card;
    return cards;
}

// Owns its own platform and reader, both renewed by start(), so one test can run several programs
// one after another without their logs or announcements mixing.
class ScreenReaderTableTest : public test::ShellTest {
protected:
    // A fresh program with the preferences given; with a screen reader unless told otherwise.
    void start(const std::string& ini, bool withReader = true) {
        // The old program's reader and trainer are stopped first, while the state and platform
        // they were started with are still in place.
        stopRun();
        resetProgramState();
        graphics = GraphicsResources{};
        buttonHandles = {};
        run_ = std::make_unique<platform::RecordingPlatform>();
        // The reader is emptied and its read position set back together: a position left over from
        // a longer run would lie past the end of the new list.
        reader_ = platform::RecordedAccessibility{};
        seen_ = 0;
        // A fixed tick gives runs the same starting clock, which a comparison of two runs depends
        // on.
        run_->tick = 4242;
        platform::Platform p = run_->platform();
        if (withReader) p.accessibility = &reader_;
        // The reader has to be in the copy before it is installed, and both the platform and the
        // preferences have to be there before the program starts.
        platform::install(p);
        writeIni(ini);
        runProgram();
    }
    void deliver(const Event& e) { run_->deliver(e); }
    // What the events since the last call announced.
    std::vector<std::string> heard() {
        std::vector<std::string> out(reader_.announcements.begin() + static_cast<long>(seen_), reader_.announcements.end());
        seen_ = reader_.announcements.size();
        return out;
    }
    // Returns copies in the order exposed, so a result keeps showing the table as it was; after
    // another event, call it again.
    std::vector<AccessibleItem> exposed(AccessibleRole role) const {
        std::vector<AccessibleItem> out;
        for (const AccessibleItem& item : reader_.exposed) {
            if (item.role == role) out.push_back(item);
        }
        return out;
    }
    // The program is left running after its events: what it started is stopped before the next.
    void stopRun() {
        // There is nothing to stop before the first start().
        if (!run_) return;
        stopScreenReader();
        stopTrainer();
    }
    // The recording platform is released last, after the program's parts and the base fixture have
    // finished, because the installed platform was made from it.
    void TearDown() override {
        stopRun();
        test::ShellTest::TearDown();
        run_.reset();
    }

    std::unique_ptr<platform::RecordingPlatform> run_;
    platform::RecordedAccessibility reader_;
    // How many announcements heard() has already handed out.
    std::size_t seen_ = 0;
};

TEST_F(ScreenReaderTableTest, AHandPlayedFromTheKeyboardIsAnnouncedStepByStep) {
    start("[Prefs]\nSound=4294967295\n");
    const std::uint32_t v = state.table.variation;
    ASSERT_EQ(exposed(AccessibleRole::CardSlot).size(), handSize) << "the table is exposed from the start";
    // Drops what was said at start-up, so the next call holds the deal alone.
    heard();

    deliver(Event::keyPress(Key::Return));
    ASSERT_EQ(state.table.gameState, Drawing);
    const FiveCards dealt = slotCards();
    EXPECT_EQ(heard(), std::vector<std::string>{dealtText(dealt, v, state.table.minPairRank)});

    deliver(key('1'));
    deliver(key('3'));
    deliver(key('1'));
    // The keys throw away card 1, throw away card 3 and take card 1 back, so only the card at
    // index 2 ends up not held.
    EXPECT_EQ(heard(), (std::vector<std::string>{markingText(dealt[0], v, false), markingText(dealt[2], v, false),
                                                 markingText(dealt[0], v, true)}));
    const auto cards = exposed(AccessibleRole::CardSlot);
    ASSERT_EQ(cards.size(), handSize);
    for (std::uint32_t i = 0; i < handSize; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(cards[i].checkable);
        EXPECT_EQ(cards[i].checked, i != 2) << "held exactly as the table shows it";
    }
    EXPECT_EQ(cards[2].name, "Card 3: face down") << "a card thrown away shows only its back";
    EXPECT_EQ(cards[1].name, "Card 2: " + cardWords(dealt[1], v));

    deliver(Event::keyPress(Key::Space));
    ASSERT_EQ(state.table.gameState, Idle);
    // The slots are read again here because the draw has replaced card 3.
    EXPECT_EQ(heard(), std::vector<std::string>{drawnText(slotCards(), v, state.table.minPairRank, state.record.winAmount())});
    for (const AccessibleItem& slot : exposed(AccessibleRole::CardSlot)) EXPECT_FALSE(slot.checkable);
    // The row of the hand just scored is marked, and only that one.
    const std::string scored(handRankName(state.record.lastHandRank()));
    int markedRows = 0;
    for (const AccessibleItem& row : exposed(AccessibleRole::PayRow)) {
        if (!row.marked) continue;
        ++markedRows;
        // The colon is part of the comparison, so a longer hand name that merely begins with the
        // scored one does not match.
        EXPECT_EQ(row.name.substr(0, scored.size() + 1), scored + ":");
    }
    EXPECT_EQ(markedRows, 1);
}

TEST_F(ScreenReaderTableTest, TheReadingKeysSayTheHandAndTheMoneyAndChangeNothing) {
    // The amounts are in cents and the bet size counts from 0: size 2 bets 3 coins of 25 cents, so
    // the deal takes 75 from 1234 and leaves 1159, read out as $11.59.
    start("[Prefs]\nBetSize=2\n[Stats]\nWealth=1234\n");
    deliver(Event::keyPress(Key::Return));
    ASSERT_EQ(state.table.gameState, Drawing);
    deliver(key('4'));
    heard();
    // The log and the marking are saved after card 4 is thrown away and before the reading keys,
    // so a difference can come only from those keys.
    const std::vector<std::string> logBefore = run_->log();
    const std::uint32_t marking = state.slots[3].faceDown;

    deliver(key('R'));
    deliver(key('W'));
    const auto said = heard();
    ASSERT_EQ(said.size(), 2u);
    const std::uint32_t v = state.table.variation;
    // Cuts the reading at its first full stop and space to look at card 1 alone, which was never
    // marked and so is still held.
    EXPECT_EQ(said[0].substr(0, said[0].find(". ")), "Card 1: " + cardWords(state.slots[0].card, v) + ", held");
    EXPECT_NE(said[0].find("Card 4: face down, to be drawn"), std::string::npos) << said[0];
    EXPECT_EQ(said[1], "Wealth $11.59. Bet 3 coins of $0.25");
    EXPECT_EQ(run_->log(), logBefore) << "the reading keys draw nothing and play no sound";
    EXPECT_EQ(state.slots[3].faceDown, marking);
}

TEST_F(ScreenReaderTableTest, ADoubleUpIsAnnouncedFromTheOfferToTheWinCollected) {
    start("[Prefs]\nDouble=4294967295\n");
    deliver(Event::keyPress(Key::Return));
    const CardCode winning[] = {0, 1, 2, 3, 48};  // four aces and a king, all kept
    // The dealt hand is replaced by a known win before the draw. As nothing is thrown away, the
    // draw keeps these five cards and the result does not depend on the deal.
    for (std::size_t i = 0; i < handSize; ++i) state.slots[i] = HandSlot{winning[i], 0, 0};
    heard();
    deliver(Event::keyPress(Key::Return));
    ASSERT_EQ(state.table.gameState, DoubleOffer);
    EXPECT_EQ(heard(), (std::vector<std::string>{
                           "Drawn: Ace of spades, Ace of hearts, Ace of clubs, Ace of diamonds, King of spades. "
                           "Four of a kind. Wins 25 coins",
                           doubleOfferText(25)}));

    deliver(key('Y'));
    ASSERT_EQ(state.table.gameState, DoublePick);
    EXPECT_EQ(heard(), std::vector<std::string>{doubleDealtText(state.slots[0].card, state.table.variation)});
    EXPECT_EQ(exposed(AccessibleRole::CardSlot)[0].name, "Dealer's card: " + cardWords(state.slots[0].card, 0));
    EXPECT_EQ(exposed(AccessibleRole::CardSlot)[1].name, "Card 2: face down") << "the picks stay hidden";

    // A two for the dealer and a king to pick: the double is won.
    state.slots[0].card = cardOf(1, 2);
    // Rank index 1 is the two and 12 the king; suit 0 is spades and 2 is clubs. This is the same
    // card as code 48 in the winning hand, 12 * 4 + 0.
    state.slots[1].card = cardOf(12, 0);
    // Slot 0 holds the dealer's card, so key 2 picks the first card the player can choose, at
    // index 1.
    deliver(key('2'));
    ASSERT_EQ(state.table.gameState, DoubleOffer);
    EXPECT_EQ(heard(), (std::vector<std::string>{"You picked King of spades. Higher: win doubled to 50 coins",
                                                 doubleOfferText(50)}));
    deliver(key('N'));
    ASSERT_EQ(state.table.gameState, Idle);
    EXPECT_EQ(heard(), std::vector<std::string>{"Collected 50 coins"});
    // The double-up's cards stay on the row until the next deal, read as what they were.
    const auto row = exposed(AccessibleRole::CardSlot);
    EXPECT_EQ(row[0].name, "Dealer's card: Two of clubs");
    EXPECT_EQ(row[1].name, "Your pick: King of spades");
    EXPECT_EQ(row[2].name.substr(0, 8), "Card 3: ");
    deliver(key('R'));
    const auto again = heard();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0].starts_with("Dealer's card: Two of clubs. Your pick: King of spades. Card 3: ")) << again[0];
    // Five card parts joined by full stops contain four of them; a sentence about a poker hand
    // would add to the count.
    EXPECT_EQ(std::count(again[0].begin(), again[0].end(), '.'), 4) << "no poker hand is read into them: " << again[0];
    deliver(Event::keyPress(Key::Return));
    ASSERT_EQ(state.table.gameState, Drawing);
    EXPECT_EQ(exposed(AccessibleRole::CardSlot)[0].name.substr(0, 8), "Card 1: ") << "a new deal is the player's hand";
}

TEST_F(ScreenReaderTableTest, ADealTheWealthCannotPayIsSaidToBeRefused) {
    struct {
        const char* name;
        const char* ini;
        Event press;
    } const cases[] = {
        {"standard deal", "[Stats]\nWealth=10\n", Event::keyPress(Key::Return)},
        {"casino coin", "[Prefs]\nCasino=4294967295\n[Stats]\nWealth=10\n", key('I')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh program, so nothing left by the first refusal can affect the
        // second.
        start(c.ini);
        heard();
        deliver(c.press);
        EXPECT_EQ(state.table.gameState, Idle);
        EXPECT_EQ(state.table.wealth, 10u);
        EXPECT_EQ(heard(), std::vector<std::string>{"Not enough money"});
    }
}

// What a press can change: the table's play fields, the money and the cards.
std::string playSnapshot() {
    // Two snapshots are compared as text, so a press counts as acting only if it changes something
    // written here. The bet size is included because changing the bet is one such effect.
    std::string out = formatText("%u %u %u %u %u %u:", state.table.gameState, state.table.wealth, state.table.betSize,
                                 state.record.credits(), state.record.coinsIn(), state.record.winAmount());
    for (const HandSlot& slot : state.slots) out += formatText(" %u/%u", slot.card, slot.faceDown);
    return out;
}

TEST_F(ScreenReaderTableTest, EachButtonSaysWhetherAPressWouldActNowAndThePressAgrees) {
    // A failed ASSERT inside a lambda returns from the lambda alone, so the loop that runs these
    // steps has to look for fatal failures itself.
    const auto doubleOffered = [this] {
        start("[Prefs]\nDouble=4294967295\n");
        deliver(Event::keyPress(Key::Return));
        const CardCode winning[] = {0, 1, 2, 3, 48};  // four aces and a king, all kept
        for (std::size_t i = 0; i < handSize; ++i) state.slots[i] = HandSlot{winning[i], 0, 0};
        deliver(Event::keyPress(Key::Return));
        ASSERT_EQ(state.table.gameState, DoubleOffer);
    };
    // The dealer's card and the four to pick from, then a reading key so the table is shown again.
    const auto doublePick = [this, doubleOffered](CardCode dealer, CardCode others) {
        doubleOffered();
        deliver(key('Y'));
        ASSERT_EQ(state.table.gameState, DoublePick);
        state.slots[0].card = dealer;
        // Adding 4 to a card code keeps the suit and raises the rank by one. Starting from the
        // three of hearts, the picks are three, four, five and six, all above a dealer's two;
        // starting from the two of hearts they run to the five, all below a dealer's ace.
        for (std::uint32_t i = 1; i < handSize; ++i) state.slots[i].card = others + 4 * (i - 1);
        deliver(key('W'));
    };
    const auto withCredits = [this](std::uint32_t credits) {
        start("[Prefs]\nCasino=4294967295\n");
        // Credits are written straight into the record, which tells the reader nothing; the key
        // after it has the table shown again with the new amount.
        state.record.credits() = credits;
        deliver(key('W'));
    };
    // Five neighbouring bits, one for each discard button, counted up from the first.
    constexpr std::uint32_t discards = 0b11111u << DiscardButton1;
    struct {
        const char* name;
        std::function<void()> reach;
        std::uint32_t acting;  // bit b: button b acts
    } const cases[] = {
        {"between games", [this] { start(""); }, 1u << DealButton | 1u << BetButton},
        {"a deal the wealth cannot pay", [this] { start("[Stats]\nWealth=10\n"); }, 1u << BetButton},
        {"a deal to draw",
         [this] {
             start("");
             deliver(Event::keyPress(Key::Return));
         },
         1u << DealButton | 1u << BetButton},
        {"a win offered for doubling", doubleOffered, 1u << DealButton | 1u << BetButton},
        {"a pick that could win", [doublePick] { doublePick(cardOf(1, 0), cardOf(2, 1)); }, 1u << DealButton},
        {"a pick that cannot win", [doublePick] { doublePick(cardOf(0, 0), cardOf(1, 1)); },
         1u << DealButton | 1u << BetButton},
        {"a casino without credits", [this] { start("[Prefs]\nCasino=4294967295\n"); }, 1u << InsertButton},
        {"a casino with a coin in",
         [this] {
             start("[Prefs]\nCasino=4294967295\n");
             deliver(key('I'));
             ASSERT_EQ(state.record.coinsIn(), 1u);
         },
         1u << InsertButton | 1u << DealDrawButton},
        {"a casino with four credits", [withCredits] { withCredits(4); },
         1u << CashOutButton | 1u << BetOneButton | 1u << InsertButton},
        {"a casino with five credits", [withCredits] { withCredits(5); },
         1u << CashOutButton | 1u << BetOneButton | 1u << InsertButton | 1u << PlayMaxButton},
        {"a casino deal to draw",
         [this, withCredits] {
             withCredits(5);
             // The handle is looked up when the step runs, not when the table of cases is built,
             // because start() clears the handles each time.
             deliver(Event::buttonCommand(buttonHandles[PlayMaxButton]));
             ASSERT_EQ(state.table.gameState, Drawing);
         },
         discards | 1u << DealDrawButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.reach();
        if (HasFatalFailure()) return;
        const bool casinoShown = isOn(state.table.casinoMode);
        for (int b = 0; b < buttonCount; ++b) {
            // The standard and casino tables have different buttons; those of the mode not in use
            // are skipped.
            if (buttonTable[b].casino != casinoShown) continue;
            SCOPED_TRACE(b);
            // The situation is rebuilt for every button, since the press tested before it may have
            // changed the game.
            c.reach();
            const auto told = reader_.buttonActsNow.find(buttonHandles[b].value);
            ASSERT_NE(told, reader_.buttonActsNow.end()) << "every button is told";
            // Copied before the press, which may update what the reader is told.
            const bool acts = told->second;
            EXPECT_EQ(acts, (c.acting >> b & 1u) != 0);
            const std::string before = playSnapshot();
            deliver(Event::buttonCommand(buttonHandles[b]));
            // This checks both directions: a button said to act must change the snapshot, and one
            // said not to act must leave it alone.
            EXPECT_EQ(playSnapshot() != before, acts) << "a press acts exactly when it was said to: " << before;
        }
    }
}

TEST_F(ScreenReaderTableTest, WithTheAdviceShownEachDealsBestHoldIsSaidAfterTheDealOnce) {
    start("[Trainer]\nAdviceWindow=1\n");
    for (int deal = 0; deal < 3; ++deal) {
        SCOPED_TRACE(deal);
        heard();
        deliver(Event::keyPress(Key::Return));
        ASSERT_EQ(state.table.gameState, Drawing);
        const auto said = heard();
        // One announcement for the deal and one for the advice, in that order.
        ASSERT_EQ(said.size(), 2u);
        EXPECT_EQ(said[0].substr(0, 7), "Dealt: ");
        const std::string& best = said[1];
        EXPECT_EQ(best.substr(0, 6), "Best: ") << best;
        EXPECT_EQ(best.substr(best.size() - 6), " coins") << best;
        // The hint keeps the best hold: the cards the words name are those it leaves face up.
        deliver(Event::menuCommand(1012));
        const std::uint32_t v = state.table.variation;
        int kept = 0;
        for (const HandSlot& slot : state.slots) {
            if (slot.faceDown != 0) continue;
            ++kept;
            EXPECT_NE(best.find(cardWords(slot.card, v)), std::string::npos) << best;
        }
        // Holding nothing and holding everything have their own wording, because there is no list
        // of some cards to name.
        if (kept == 0) {
            EXPECT_EQ(best.substr(0, 26), "Best: draw five new cards,");
        }
        if (kept == 5) {
            EXPECT_EQ(best.substr(0, 20), "Best: keep all five,");
        }
        // Taking the hint changes which cards are held, and that must not bring the advice out a
        // second time.
        for (const std::string& after : heard()) EXPECT_NE(after.substr(0, 6), "Best: ") << "said once a deal";
        deliver(Event::keyPress(Key::Space));
        ASSERT_NE(state.table.gameState, Drawing);
        // The next pass begins with a Return that must deal, so a draw that did not end in Idle
        // gets one more Return first.
        if (state.table.gameState != Idle) deliver(Event::keyPress(Key::Return));
    }
}

TEST_F(ScreenReaderTableTest, TheStrategyCheckIsSaidOnceAsItAppearsWithItsTextInWords) {
    start("[Trainer]\nWarn=1\n");
    deliver(Event::keyPress(Key::Return));
    ASSERT_EQ(state.table.gameState, Drawing);
    heard();
    std::vector<std::string> atQuestion;
    // The callback runs while the press is still being handled, as the question is logged.
    // Collecting the announcements there shows that the text was spoken before an answer came
    // back, not after.
    run_->onRecord = [&](const std::string& entry) {
        if (entry.starts_with("question")) atQuestion = heard();
    };
    deliver(Event::buttonCommand(buttonHandles[BetButton]));  // "Reject all": the five thrown away
    // The callback refers to local variables of this test, so it is removed before they go out of
    // scope.
    run_->onRecord = nullptr;
    ASSERT_EQ(atQuestion.size(), 1u) << "said while the question waits for the player";
    const std::string& said = atQuestion[0];
    EXPECT_TRUE(said.starts_with("Strategy check\nYou are drawing to\n")) << said;
    EXPECT_NE(said.find("\nThe best hold is\n"), std::string::npos) << said;
    EXPECT_NE(said.find(" short."), std::string::npos) << said;
    for (const char* symbol : {"\u2660", "\u2665", "\u2663", "\u2666"}) EXPECT_EQ(said.find(symbol), std::string::npos) << said;
    EXPECT_EQ(said.find("  "), std::string::npos) << "the columns' padding is not read: " << said;
    EXPECT_EQ(state.table.gameState, Drawing) << "Change hold, the answer when none is scripted";
    EXPECT_TRUE(heard().empty()) << "said once";
}

TEST_F(ScreenReaderTableTest, TheAdviceReadsAsItsTextWithTheSuitsInWords) {
    start("[Trainer]\nAdviceWindow=1\n");
    deliver(Event::keyPress(Key::Return));
    ASSERT_EQ(state.table.gameState, Drawing);
    std::string advice;
    // The advice is found by its wording, since the test does not know which surface it is drawn
    // on.
    for (const auto& [surface, text] : reader_.viewTexts) {
        if (text.find("The best hold is") != std::string::npos) advice = text;
    }
    ASSERT_FALSE(advice.empty()) << "the advice's view has its text";
    for (const char* symbol : {"\u2660", "\u2665", "\u2663", "\u2666"}) {
        EXPECT_EQ(advice.find(symbol), std::string::npos) << advice;
    }
    // The first listed hold is the best, which the hint keeps: its cards, in words.
    const std::size_t first = advice.find("   1  ");
    ASSERT_NE(first, std::string::npos) << advice;
    // Keeps the first row alone, so a card named only in a lower-ranked hold cannot satisfy the
    // check.
    const std::string line = advice.substr(first, advice.find('\n', first) - first);
    deliver(Event::menuCommand(1012));
    const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    const char* suits[] = {"spades", "hearts", "clubs", "diamonds"};
    for (const HandSlot& slot : state.slots) {
        // Thrown cards are not part of the best hold, and jokers have no entry in the rank and
        // suit tables above.
        if (slot.faceDown != 0 || slot.card >= jokerCard) continue;
        EXPECT_NE(line.find(std::string(ranks[rankIndexOf(slot.card)]) + " of " + suits[suitOf(slot.card)]), std::string::npos)
            << line;
    }
}

TEST_F(ScreenReaderTableTest, PlayIsTheSameWithAndWithoutAScreenReader) {
    // The reading keys R and W are part of the game in both runs, so they too must leave the log
    // alike with and without a reader.
    const std::vector<Event> game = {Event::keyPress(Key::Backspace), Event::keyPress(Key::Return), key('2'), key('5'),
                                     key('R'), Event::keyPress(Key::Space), key('W'), Event::keyPress(Key::Return)};
    std::vector<std::string> logs[2];
    std::vector<std::uint32_t> words[2];
    // The flag doubles as the index, 0 without a reader and 1 with one. The run with the reader
    // comes last because start() empties the announcements, and the check after the loop needs
    // them.
    for (const bool withReader : {false, true}) {
        start("[Prefs]\nSound=4294967295\nFlip=4294967295\nDouble=4294967295\n", withReader);
        for (const Event& e : game) deliver(e);
        // The log is copied now, as the next start() replaces the platform that holds it.
        logs[withReader] = run_->log();
        words[withReader].assign(state.record.words.begin(), state.record.words.end());
        words[withReader].push_back(state.table.wealth);
        words[withReader].push_back(state.table.gameState);
    }
    // Proves that the second run really had a reader speaking; without that, equal logs would show
    // nothing.
    EXPECT_FALSE(reader_.announcements.empty());
    EXPECT_EQ(logs[1], logs[0]);
    EXPECT_EQ(words[1], words[0]);
}

}  // namespace
}  // namespace zarvik
