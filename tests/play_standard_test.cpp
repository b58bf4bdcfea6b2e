// Standard play against the recording platform: the order of draws, sounds and captions,
// the guards and the counters of a game.
#include <gtest/gtest.h>

#include "engine/money.h"
#include "play/play_control.h"
#include "play/standard_play.h"
#include "tests/play_fixture.h"

namespace zarvik {
namespace {

using test::on;

class StandardPlayTest : public test::PlayTest {
protected:
    // Deals from a seed whose first five cards are a losing hand and whose draw cards
    // are known; returns the first ten deck cards.
    std::array<CardCode, 10> dealLosing(bool sound) {
        state.table.soundOn = sound ? on : 0;
        // Three hands have to lose: the five dealt, the five that replace them all, and the mix
        // left when slots 1, 3 and 4 are replaced. Each test below ends its game in one of these
        // ways, so none can run into a win.
        const std::uint32_t seed = seedWhere([](const auto& d) {
            return rankOf(firstFive(d)) == NullHand && rankOf({d[5], d[6], d[7], d[8], d[9]}) == NullHand &&
                   rankOf({d[0], d[5], d[2], d[6], d[7]}) == NullHand;
        });
        state.table.rngSeed = seed;
        onDealButton();
        // The deck is worked out again from the seed rather than read from the table, so the
        // expected faces do not depend on what the deal stored.
        return deckFrom(seed);
    }
};

TEST_F(StandardPlayTest, DealWithSoundShowsBacksDuringTheCoinThenTurnsEachCardWithItsFlip) {
    const auto d = dealLosing(true);
    std::vector<std::string> expected = {"fillRect window 210,133,424,187 brush(0,127,0)"};
    for (int i = 0; i < 5; ++i) expected.push_back(back(i));
    // The coin sound is synchronous and comes after all five backs, so the backs stay on show
    // until it ends.
    expected.push_back("sound 1300 sync");
    for (int i = 0; i < 5; ++i) {
        // Each face is drawn before its own flip sound. As that sound is synchronous, the next
        // card turns only after it.
        expected.push_back(face(i, d[i]));
        expected.push_back("sound 1301 sync");
    }
    expected.push_back("caption " + button(DealButton) + " \"Draw cards\"");
    expected.push_back("caption " + button(BetButton) + " \"Reject all\"");
    EXPECT_EQ(steps(), expected);
    EXPECT_EQ(state.table.gameState, Drawing);
    // One coin of 25 is taken from the 2000 at the start, and the same coin feeds the meter by 1.
    EXPECT_EQ(state.table.wealth, 1975u);
    EXPECT_EQ(state.record.progressiveMeter(), 1u);
}

TEST_F(StandardPlayTest, DealWithoutSoundIsSilentAndShowsTheCardsTogether) {
    const auto d = dealLosing(false);
    std::vector<std::string> expected = {"fillRect window 210,133,424,187 brush(0,127,0)"};
    for (int i = 0; i < 5; ++i) expected.push_back(back(i));
    for (int i = 0; i < 5; ++i) expected.push_back(face(i, d[i]));
    expected.push_back("caption " + button(DealButton) + " \"Draw cards\"");
    expected.push_back("caption " + button(BetButton) + " \"Reject all\"");
    EXPECT_EQ(steps(), expected);
}

TEST_F(StandardPlayTest, DrawWithThreeMarkedCardsFlipsThreeAndEndsTheLostGame) {
    const auto d = dealLosing(true);
    // The clicks redraw the hand and may sound, so the log is cleared after them and holds only
    // the steps of the draw.
    for (int slot : {1, 3, 4}) onTableClick(cardCentreX(slot), cardCentreY());
    recorder.clearLog();
    onDealButton();
    EXPECT_EQ(steps(), (std::vector<std::string>{face(1, d[5]), "sound 1301 sync", face(3, d[6]), "sound 1301 sync",
                                                 face(4, d[7]), "sound 1301 sync",
                                                 "caption " + button(DealButton) + " \"Deal cards\"",
                                                 "caption " + button(BetButton) + " \"Change bet\""}));
    // Replacements are handed out in slot order, not by slot number: slots 1, 3 and 4 get deck
    // cards 5, 6 and 7, and slots 0 and 2 keep theirs.
    EXPECT_EQ(state.lastHand, (LastHand{d[0], d[5], d[2], d[6], d[7]}));
    EXPECT_EQ(state.table.gameState, Idle);
    EXPECT_EQ(state.record.losingStreak(), 1u);
    EXPECT_EQ(state.record.gameNumber(), 1u);
    EXPECT_EQ(state.record.handTotals(1, NullHand), 1u);
}

TEST_F(StandardPlayTest, DrawWithNothingMarkedPlaysNoFlip) {
    dealLosing(true);
    recorder.clearLog();
    // With nothing marked the dealt hand is final. The seed makes it a losing one, which is why it
    // is counted as NullHand.
    onDealButton();
    EXPECT_TRUE(recorder.entries({"sound"}).empty());
    EXPECT_EQ(state.record.handTotals(1, NullHand), 1u);
}

TEST_F(StandardPlayTest, RejectAllClicksOnceThenReplacesAllFive) {
    const auto d = dealLosing(true);
    // One card is turned down beforehand to show that the marking does not matter: all five backs
    // are still drawn and all five cards replaced.
    onTableClick(cardCentreX(2), cardCentreY());
    recorder.clearLog();
    onBetButton();
    std::vector<std::string> expected;
    for (int i = 0; i < 5; ++i) expected.push_back(back(i));
    expected.push_back("sound 1302 sync");
    for (int i = 0; i < 5; ++i) {
        // Slot i takes deck card 5 + i, so the replacements run from card 5 to card 9.
        expected.push_back(face(i, d[5 + i]));
        expected.push_back("sound 1301 sync");
    }
    expected.push_back("caption " + button(DealButton) + " \"Deal cards\"");
    expected.push_back("caption " + button(BetButton) + " \"Change bet\"");
    EXPECT_EQ(steps(), expected);
}

TEST_F(StandardPlayTest, CardClicksSoundOnlyWithFlipSounds) {
    // The general sound stays on in both passes, so only flipSounds can account for the
    // difference.
    for (std::uint32_t flip : {0u, on}) {
        dealLosing(true);
        state.table.flipSounds = flip;
        recorder.clearLog();
        onTableClick(cardCentreX(0), cardCentreY());
        EXPECT_EQ(recorder.entries({"sound"}).size(), flip != 0 ? 1u : 0u);
        if (flip != 0) {
            EXPECT_EQ(recorder.entries({"sound"})[0], "sound 1302 async");
        }
        EXPECT_EQ(state.slots[0].faceDown, 1u);
        onTableClick(cardCentreX(0), cardCentreY());
        EXPECT_EQ(state.slots[0].faceDown, 0u) << "a second click keeps the card";
        // Ends the game with a losing hand, so that the next pass finds the table idle and can
        // deal again.
        onDealButton();
    }
}

// A hit means that the click turns some card, seen as a changed faceDown.
struct ClickCase {
    int x, y;
    bool hits;
};

TEST_F(StandardPlayTest, CardRectanglesAreStrict) {
    dealLosing(false);
    // The edge itself does not count. The first card spans x 4 to 124 and y 80 to 240: x = 4 and
    // 124 miss, 5 and 123 hit. 128 falls in the gap before the second card, which starts at 132,
    // and the last card ends at 636.
    const ClickCase cases[] = {{4, 160, false},  {5, 81, true},    {124, 160, false}, {123, 239, true},
                               {60, 80, false},  {60, 240, false}, {128, 160, false}, {133, 160, true},
                               {635, 160, true}, {636, 160, false}};
    for (const ClickCase& c : cases) {
        // A copy, since the click changes the slots in place.
        const auto before = state.slots;
        recorder.clearLog();
        onTableClick(static_cast<std::uint16_t>(c.x), static_cast<std::uint16_t>(c.y));
        bool changed = false;
        for (int i = 0; i < 5; ++i) changed = changed || state.slots[i].faceDown != before[i].faceDown;
        EXPECT_EQ(changed, c.hits) << c.x << "," << c.y;
        EXPECT_EQ(recorder.entries({"stretchBlt"}).size(), 5u) << "every click redraws the hand";
        // Turns every card up again so that each case starts from the same hand.
        for (HandSlot& slot : state.slots) slot.faceDown = 0;
    }
}

TEST_F(StandardPlayTest, DealNeedsThePriceAndTakesExactlyIt) {
    struct Case {
        // At 25 a coin, bet size 0 costs 25 and bet size 4 costs 5 * 25 = 125. Each price is tried
        // exactly and one short.
        std::uint32_t betSize, wealth;
        bool deals;
    } cases[] = {{0, 25, true}, {0, 24, false}, {4, 125, true}, {4, 124, false}};
    for (const Case& c : cases) {
        resetProgramState();
        state.table.denomination = 2;
        state.table.betSize = c.betSize;
        state.table.wealth = c.wealth;
        state.table.soundOn = on;
        configureVariation(JacksOrBetter, state.deck, state.table.minPairRank);
        applyPresentationColours();
        // The reset makes it necessary to set up the variation and colours again. Clearing the log
        // after that leaves only what the deal button does, which the check for an empty log
        // relies on.
        recorder.clearLog();
        onDealButton();
        EXPECT_EQ(state.table.gameState == Drawing, c.deals);
        EXPECT_EQ(state.table.wealth, c.deals ? 0u : c.wealth);
        if (!c.deals) {
            EXPECT_TRUE(recorder.log().empty()) << "a refused deal does nothing at all";
        }
    }
}

TEST_F(StandardPlayTest, ChangeBetWrapsFromFiveCoinsToOne) {
    state.table.betSize = 4;
    onBetButton();
    EXPECT_EQ(state.table.betSize, 0u);
    // From 0, four more presses reach 4 again, so the bet runs through five values.
    for (int i = 0; i < 4; ++i) onBetButton();
    EXPECT_EQ(state.table.betSize, 4u);
    EXPECT_EQ(state.table.gameState, Idle);
    EXPECT_TRUE(recorder.entries({"sound", "caption"}).empty());
}

TEST_F(StandardPlayTest, BetSizeFromADamagedFileNeverDeals) {
    // Bet size 7 would mean eight coins, beyond the five a game allows. The wealth of 2000 would
    // cover them, so the refusal is not for lack of money.
    state.table.betSize = 7;
    onDealButton();
    EXPECT_EQ(state.table.gameState, Idle);
    EXPECT_EQ(state.table.wealth, 2000u);
}

// Draws a hand that is already made, with no card marked.
class WinTest : public test::PlayTest {
protected:
    void dealMade(HandRank wanted, std::uint32_t betSize) {
        state.table.betSize = betSize;
        // Only the first five cards are searched for. The draw cards do not matter, because these
        // tests mark nothing and so replace nothing.
        state.table.rngSeed = seedWhere([&](const auto& d) { return rankOf(firstFive(d)) == wanted; });
        onDealButton();
        ASSERT_EQ(state.table.gameState, Drawing);
    }
};

TEST_F(WinTest, WinWithoutDoubleUpPaysAtOnce) {
    dealMade(TwoPair, 1);
    // Set to 3 so that the return to 0 is visible.
    state.record.losingStreak() = 3;
    // Read after the deal, when the bet is already paid, so the difference below is the win alone.
    const std::uint32_t wealth = state.table.wealth;
    onDealButton();
    // Two pair pays 2 for each coin: two coins win 4, worth 4 * 25 = 100.
    EXPECT_EQ(state.table.wealth, wealth + 4 * 25);
    EXPECT_EQ(state.record.winAmount(), 4u) << "the win stays on show";
    EXPECT_EQ(state.record.losingStreak(), 0u);
    EXPECT_EQ(state.record.gameNumber(), 1u);
    EXPECT_EQ(state.table.gameState, Idle);
}

TEST_F(WinTest, WinWithDoubleUpWaitsForStop) {
    state.table.doubleUp = on;
    dealMade(TwoPair, 0);
    const std::uint32_t wealth = state.table.wealth;
    recorder.clearLog();
    onDealButton();
    EXPECT_EQ(state.table.gameState, DoubleOffer);
    // The win is held back while doubling is on offer; it reaches the wealth only through Stop.
    EXPECT_EQ(state.table.wealth, wealth);
    EXPECT_EQ(recorder.entries({"caption"}), (std::vector<std::string>{"caption " + button(DealButton) + " \"Double up\"",
                                                                       "caption " + button(BetButton) + " \"Stop\""}));
    onBetButton();
    // One coin on two pair wins 2 coins, which is 50.
    EXPECT_EQ(state.table.wealth, wealth + 2 * 25);
    EXPECT_EQ(state.table.gameState, Idle);
}

TEST_F(WinTest, FiveCoinRoyalPaysTheMeterAndResetsItOnAProgressiveMachineOnly) {
    struct Case {
        // Only the first case collects the meter: 4000 + 37 = 4037, leaving 0. Four coins win 1000
        // and leave the 37 alone, progressive or not.
        std::uint32_t progressive, betSize, win, meterAfter;
    } cases[] = {{on, 4, 4037, 0}, {on, 3, 1000, 37}, {0, 4, 4000, 37}, {0, 3, 1000, 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "progressive " << c.progressive << ", bet size " << c.betSize);
        state.table.progressive = c.progressive;
        state.table.betSize = c.betSize;
        // The draw state is set by hand instead of dealing, because a deal would feed the meter
        // and the 37 would no longer hold.
        state.table.gameState = Drawing;
        state.record.progressiveMeter() = 37;
        const CardCode royal[5] = {36, 40, 44, 48, 0};
        for (int i = 0; i < 5; ++i) state.slots[i] = HandSlot{royal[i], 0, 0};
        // Read again in each pass, as every win adds to the same wealth.
        const std::uint32_t wealth = state.table.wealth;
        onDealButton();
        EXPECT_EQ(state.record.winAmount(), c.win);
        EXPECT_EQ(state.table.wealth, wealth + c.win * 25);
        EXPECT_EQ(state.record.progressiveMeter(), c.meterAfter);
    }
}

TEST_F(WinTest, DealFeedsTheMeterByTheCoinsBet) {
    state.record.progressiveMeter() = 10;
    // Bet size 3 is four coins, so the meter goes from 10 to 14.
    dealMade(TwoPair, 3);
    EXPECT_EQ(state.record.progressiveMeter(), 14u);
}

TEST_F(WinTest, CollectSaturatesInsteadOfWrapping) {
    dealMade(TwoPair, 0);
    // Set after the deal so that the bet is not taken from it. The win of 50 exceeds the 10 left
    // below the limit, so the sum has to stop at maxAmount.
    state.table.wealth = maxAmount - 10;
    onDealButton();
    EXPECT_EQ(state.table.wealth, maxAmount);
}

}  // namespace
}  // namespace zarvik
