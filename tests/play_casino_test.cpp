// Casino play: coins in from the wealth and the credits, DEAL/DRAW, DISCARD, YES/NO and
// CASH OUT.
#include <gtest/gtest.h>

#include "engine/money.h"
#include "play/play_control.h"
#include "tests/play_fixture.h"

namespace zarvik {
namespace {

using test::on;

// Fixture for casino play, where coins reach the machine by INSERT from the wealth, or by BET ONE
// and PLAY MAX from the credits. The tests call the handlers directly, then read the shared state
// and the recorder's log of drawing, sounds and captions. The amounts they expect start from a
// wealth of 2000 cents and a 25-cent coin.
class CasinoTest : public test::PlayTest {
protected:
    // The base set-up runs first and the casino settings go on top of it. The colours are applied
    // once casinoMode is set, and the log is cleared last, so a test that expects an empty log
    // sees only what its own presses caused.
    void SetUp() override {
        PlayTest::SetUp();
        state.table.casinoMode = on;
        state.table.soundOn = on;
        applyPresentationColours();
        recorder.clearLog();
    }
    // Deals `coins` coins from a seed whose first five cards score `wanted`.
    void dealWith(std::uint32_t coins, HandRank wanted) {
        // The seed is searched for rather than fixed, so a test names the hand it needs and not a
        // number. The coins are written straight into the record, so no wealth or credits are
        // spent on them.
        state.table.rngSeed = seedWhere([&](const auto& d) { return rankOf(firstFive(d)) == wanted; });
        state.record.coinsIn() = coins;
        onDealDraw();
        ASSERT_EQ(state.table.gameState, Drawing);
    }
};

// Four inserts of 25 cents take the wealth from 2000 to 1900 and only wait. The fifth makes a full
// bet and deals without a press of DEAL/DRAW.
TEST_F(CasinoTest, FourInsertsWaitAndTheFifthPlaysTheCoinToItsEndThenDeals) {
    for (int i = 0; i < 4; ++i) onInsert();
    EXPECT_EQ(state.record.coinsIn(), 4u);
    EXPECT_EQ(state.table.gameState, Idle);
    EXPECT_EQ(state.table.wealth, 1900u);
    EXPECT_EQ(recorder.entries({"sound"}), std::vector<std::string>(4, "sound 1300 async"));
    recorder.clearLog();
    onInsert();
    const std::vector<std::string> s = steps();
    ASSERT_GE(s.size(), 3u);
    // The last coin's sound is synchronous, where the first four were asynchronous, so it ends
    // before anything is drawn.
    EXPECT_EQ(s[0], "sound 1300 sync");
    EXPECT_EQ(s[1], "fillRect window 210,213,424,267 brush(0,0,127)");
    EXPECT_EQ(s[2], back(0));
    EXPECT_EQ(state.table.gameState, Drawing);
    EXPECT_EQ(state.record.progressiveMeter(), 5u);
    // Unlike the standard deal, no coin sound plays between the backs and the cards.
    EXPECT_EQ(recorder.entries({"sound 1300"}).size(), 1u);
}

// One cent short of the 25-cent coin: the press is refused with no sound and no drawing.
TEST_F(CasinoTest, InsertNeedsOneCoinOfWealth) {
    state.table.wealth = 24;
    onInsert();
    EXPECT_EQ(state.record.coinsIn(), 0u);
    EXPECT_TRUE(recorder.log().empty());
}

// Both kinds of coin feed one count, so the third BET ONE is the fifth coin and deals. Two inserts
// cost 50 cents, 2000 to 1950, and the three bets use up the credits.
TEST_F(CasinoTest, InsertsAndBetOnesMixAndTheFifthDeals) {
    state.record.credits() = 3;
    onInsert();
    onInsert();
    onBetOne();
    onBetOne();
    EXPECT_EQ(state.table.gameState, Idle);
    onBetOne();
    EXPECT_EQ(state.table.gameState, Drawing);
    EXPECT_EQ(state.record.progressiveMeter(), 5u);
    EXPECT_EQ(state.record.credits(), 0u);
    EXPECT_EQ(state.table.wealth, 1950u);
}

// The single check of the log at the end covers all nine presses. The credits are raised to 4 only
// after the presses that need them at zero.
TEST_F(CasinoTest, RefusedPressesAreSilent) {
    onBetOne();     // no credits
    onCashOut();    // no credits
    onDealDraw();   // no coins in
    state.record.credits() = 4;
    onPlayMax();    // fewer than five credits
    for (std::uint32_t i = 0; i < 5; ++i) onDiscard(i);  // nothing to discard in Idle
    EXPECT_TRUE(recorder.log().empty());
    EXPECT_EQ(state.record.credits(), 4u);
}

// The coins in go back before five are taken: 10 + 3 - 5 leaves 8 credits. The five must be there
// in credits alone, so 4 credits with 3 coins in are refused although they add up to 7. The meter
// rises by the full five, from 2 to 7, even when three coins were already in.
TEST_F(CasinoTest, PlayMaxReturnsTheCoinsInAndTakesFiveCredits) {
    struct Case {
        std::uint32_t credits, coinsIn;
        bool deals;
        std::uint32_t creditsAfter;
    } cases[] = {{10, 3, true, 8}, {4, 3, false, 4}, {5, 0, true, 0}};
    for (const Case& c : cases) {
        // A case that deals ends in Drawing, so the next one needs a fresh state, with mode, coin,
        // variation and colours set up again after the reset.
        resetProgramState();
        state.table.casinoMode = on;
        state.table.denomination = 2;
        configureVariation(JacksOrBetter, state.deck, state.table.minPairRank);
        applyPresentationColours();
        state.record.credits() = c.credits;
        state.record.coinsIn() = c.coinsIn;
        state.record.progressiveMeter() = 2;
        onPlayMax();
        EXPECT_EQ(state.table.gameState == Drawing, c.deals);
        EXPECT_EQ(state.record.credits(), c.creditsAfter);
        EXPECT_EQ(state.record.coinsIn(), c.deals ? 5u : c.coinsIn);
        EXPECT_EQ(state.record.progressiveMeter(), c.deals ? 7u : 2u);
    }
}

// A second press with nothing discarded keeps the five cards, so the two pair chosen by the seed
// is the hand that gets paid: 2 for each of 2 coins makes 4. The first index of handTotals is the
// number of coins.
TEST_F(CasinoTest, TwoCoinsPayFromTheTwoCoinRowAndCountThere) {
    dealWith(2, TwoPair);
    onDealDraw();
    EXPECT_EQ(state.record.winAmount(), 4u);
    EXPECT_EQ(state.record.credits(), 4u);
    EXPECT_EQ(state.record.handTotals(2, TwoPair), 1u);
    EXPECT_EQ(state.record.coinsIn(), 0u);
    EXPECT_EQ(state.record.losingStreak(), 0u);
    EXPECT_EQ(state.table.gameState, Idle);
}

// State and cards are set by hand, so the one press is already the draw. Five coins pay 4000; a
// progressive machine adds the meter's 37 and empties it, the other leaves it at 37.
TEST_F(CasinoTest, FiveCoinRoyalPaysTheMeterIntoTheCreditsOnAProgressiveMachineOnly) {
    struct Case {
        std::uint32_t progressive, credits, meterAfter;
    } cases[] = {{on, 4037, 0}, {0, 4000, 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "progressive " << c.progressive);
        state.table.progressive = c.progressive;
        state.table.gameState = Drawing;
        state.record.credits() = 0;
        state.record.coinsIn() = 5;
        state.record.progressiveMeter() = 37;
        // Four codes in a row share a rank, starting with the aces at 0, so these are ten, jack,
        // queen, king and ace of one suit.
        const CardCode royal[5] = {36, 40, 44, 48, 0};
        for (int i = 0; i < 5; ++i) state.slots[i] = HandSlot{royal[i], 0, 0};
        onDealDraw();
        EXPECT_EQ(state.record.credits(), c.credits);
        EXPECT_EQ(state.record.progressiveMeter(), c.meterAfter);
        EXPECT_EQ(state.table.gameState, Idle);
    }
}

TEST_F(CasinoTest, LosingDrawClearsTheCoinsAndCountsTheLoss) {
    state.record.credits() = 6;
    // All five cards are thrown away below and cards 5 to 9 of the deck replace them, so the seed
    // must make that second five worthless too, or the draw would pay.
    state.table.rngSeed = seedWhere([](const auto& d) {
        return rankOf(firstFive(d)) == NullHand && rankOf({d[5], d[6], d[7], d[8], d[9]}) == NullHand;
    });
    state.record.coinsIn() = 1;
    onDealDraw();
    for (std::uint32_t i = 0; i < 5; ++i) onDiscard(i);
    onDealDraw();
    EXPECT_EQ(state.record.winAmount(), 0u);
    EXPECT_EQ(state.record.credits(), 6u);
    EXPECT_EQ(state.record.losingStreak(), 1u);
    EXPECT_EQ(state.record.coinsIn(), 0u);
    EXPECT_EQ(state.record.gameNumber(), 1u);
    EXPECT_EQ(state.table.gameState, Idle);
}

TEST_F(CasinoTest, DoubleUpMachineOffersYesAndNo) {
    state.table.doubleUp = on;
    for (int answer : {4, 0}) {
        state.table.gameState = Idle;
        dealWith(1, TwoPair);
        onDealDraw();
        ASSERT_EQ(state.table.gameState, DoubleOffer);
        EXPECT_EQ(recorder.buttonCaption(buttonHandles[DiscardButton1]), "YES");
        EXPECT_EQ(recorder.buttonCaption(buttonHandles[DiscardButton5]), "NO");
        // Read while the offer is open, so the win of 2 is not in it yet. NO pays it, hence
        // credits + 2 below; YES keeps it at stake.
        const std::uint32_t credits = state.record.credits();
        onDiscard(2);
        EXPECT_EQ(state.table.gameState, DoubleOffer) << "the middle buttons do nothing in the offer";
        onDiscard(static_cast<std::uint32_t>(answer));
        EXPECT_EQ(recorder.buttonCaption(buttonHandles[DiscardButton1]), "DISCARD");
        EXPECT_EQ(recorder.buttonCaption(buttonHandles[DiscardButton5]), "DISCARD");
        if (answer == 4) {
            EXPECT_EQ(state.record.credits(), credits + 2);
            EXPECT_EQ(state.table.gameState, Idle);
        } else {
            EXPECT_EQ(state.table.gameState, DoublePick);
            onDealDraw();  // the casino buttons do nothing while a card is to be picked
            onInsert();
            EXPECT_EQ(state.table.gameState, DoublePick);
        }
    }
}

// Seven credits of 25 cents add 175 to the wealth of 2000. The two coins in are a waiting bet, not
// credits, so they stay.
TEST_F(CasinoTest, CashOutPaysTheCreditsAndLeavesTheCoinsIn) {
    state.record.credits() = 7;
    state.record.coinsIn() = 2;
    onCashOut();
    EXPECT_EQ(state.table.wealth, 2175u);
    EXPECT_EQ(state.record.credits(), 0u);
    EXPECT_EQ(state.record.coinsIn(), 2u);
    EXPECT_TRUE(recorder.entries({"sound"}).empty());
}

// In Drawing the press is ignored. Back in Idle there is room for 100 cents, so four of the seven
// coins bring the wealth exactly to maxAmount.
TEST_F(CasinoTest, CashOutDoesNothingDuringAGameAndSaturates) {
    dealWith(1, NullHand);
    state.record.credits() = 7;
    onCashOut();
    EXPECT_EQ(state.record.credits(), 7u);
    state.table.gameState = Idle;
    state.table.wealth = maxAmount - 100;
    onCashOut();
    EXPECT_EQ(state.table.wealth, maxAmount);
}

// Only whole coins cross over. From 4294967000 there are 295 cents of room: 11 quarters take 275
// of them, the wealth stops at 4294967275 and 89 credits remain.
TEST_F(CasinoTest, CashOutAtTheTopOfTheWealthPaysWhatFitsAndKeepsTheRest) {
    struct Case {
        std::uint32_t denomination, wealth, credits;
        std::uint32_t wealthAfter, creditsAfter;
    };
    const Case cases[] = {
        {2, 2000, 7, 2175, 0},                                    // far from the top: all paid
        {2, 4294967000u, 100, 4294967275u, 89},                   // 11 of 100 quarters fit
        {2, maxAmount - 2500, 100, maxAmount, 0},                 // exactly fits
        {2, maxAmount - 24, 3, maxAmount - 24, 3},                // not one coin fits: nothing happens
        {0, maxAmount, 5, maxAmount, 5},                          // already at the top
        {7, 4294000000u, 200, 4294960000u, 104},                  // 96 hundred-dollar coins fit
        {0, 0, maxAmount, 4294967295u, maxAmount - 858993459u},   // the credits' top in nickels
    };
    for (const Case& c : cases) {
        state.table.denomination = c.denomination;
        state.table.wealth = c.wealth;
        state.record.credits() = c.credits;
        onCashOut();
        // Held in 64 bits because the sums below outgrow 32: the last case alone is worth five
        // times maxAmount.
        const std::uint64_t cents = centsPerCoin(c.denomination);
        EXPECT_EQ(state.table.wealth, c.wealthAfter) << c.wealth << " + " << c.credits << " coins";
        EXPECT_EQ(state.record.credits(), c.creditsAfter) << c.wealth << " + " << c.credits << " coins";
        EXPECT_EQ(state.table.wealth + cents * state.record.credits(), c.wealth + cents * c.credits)
            << "money appeared or vanished";
    }
}

// A card is turned by its button or by a click on it, and each way has its own sound switch. Each
// case turns on just one switch, so a sound that follows the wrong one shows up.
TEST_F(CasinoTest, DiscardButtonsSoundWithGeneralSoundsAndCardClicksWithFlipSounds) {
    struct Case {
        std::uint32_t soundOn, flipSounds;
        std::size_t discardSounds, clickSounds;
    } cases[] = {{on, 0, 1, 0}, {0, on, 0, 1}};
    for (const Case& c : cases) {
        state.table.gameState = Idle;
        dealWith(1, NullHand);
        state.table.soundOn = c.soundOn;
        state.table.flipSounds = c.flipSounds;
        recorder.clearLog();
        onDiscard(1);
        EXPECT_EQ(recorder.entries({"sound 1302 async"}).size(), c.discardSounds);
        EXPECT_EQ(state.slots[1].faceDown, 1u);
        onDiscard(1);
        EXPECT_EQ(state.slots[1].faceDown, 0u) << "pressed twice, the card is kept";
        recorder.clearLog();
        onTableClick(cardCentreX(3), cardCentreY());
        EXPECT_EQ(recorder.entries({"sound 1302 async"}).size(), c.clickSounds);
        EXPECT_EQ(state.slots[3].faceDown, 1u);
        state.table.soundOn = on;
        onDealDraw();
    }
}

// The fifth coin deals at once, so a waiting bet holds at most four. Nine cannot be such a bet,
// and all of them go back: 1 + 9 makes 10 credits.
TEST_F(CasinoTest, StrandedCoinsFromADamagedRecordGoBackToTheCredits) {
    state.record.coinsIn() = 9;
    state.record.credits() = 1;
    returnStrandedCoins();
    EXPECT_EQ(state.record.coinsIn(), 0u);
    EXPECT_EQ(state.record.credits(), 10u);
    state.record.coinsIn() = 4;
    returnStrandedCoins();
    EXPECT_EQ(state.record.coinsIn(), 4u) << "four coins are a normal bet in waiting";
}

// The hand stays open and no game is counted, so a draw without coins is not settled as a loss.
TEST_F(CasinoTest, DrawWithoutValidCoinsIsRefused) {
    dealWith(1, NullHand);
    state.record.coinsIn() = 0;
    onDealDraw();
    EXPECT_EQ(state.table.gameState, Drawing);
    EXPECT_EQ(state.record.gameNumber(), 0u);
}

}  // namespace
}  // namespace zarvik
