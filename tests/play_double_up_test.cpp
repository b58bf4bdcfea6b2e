// The double-up game: picks by click, random pick, check for loss, and the outcomes.
#include <gtest/gtest.h>

#include "engine/money.h"
#include "play/double_up.h"
#include "play/play_control.h"
#include "play/standard_play.h"
#include "tests/play_fixture.h"

namespace zarvik {
namespace {

using test::on;

// Card codes run in fours, one rank after another: aces 0 to 3, twos from 4, up to kings from 48,
// with the joker after them at 52. Adding 1 to 3 to the codes below gives the same rank in another
// suit.
constexpr CardCode aceOf(std::uint32_t suit) { return suit; }
constexpr CardCode king = 48, queen = 44, two = 4, joker = 52, nine = 32;

// Fixture for doubling a win, with the offer and general sounds turned on. Play is in standard
// mode, where the deal and bet buttons answer the offer, unless a test sets casinoMode itself.
class DoubleUpTest : public test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        state.table.doubleUp = on;
        state.table.soundOn = on;
    }
    // Puts the game straight into the pick, with no deal: the dealer's card lies open in slot 0
    // and four hidden ones in slots 1 to 4. The cards need not come from a real deck, so a code
    // may repeat. The log is cleared last, so settings that draw belong before this call.
    void setRow(CardCode dealer, std::array<CardCode, 4> hidden, std::uint32_t win) {
        state.table.gameState = DoublePick;
        state.slots[0] = HandSlot{dealer, 0, 0};
        for (int i = 0; i < 4; ++i) state.slots[i + 1] = HandSlot{hidden[i], 1, 0};
        state.record.winAmount() = win;
        recorder.clearLog();
    }
    void clickSlot(int slot) { onTableClick(cardCentreX(slot), cardCentreY()); }
};

// The row is the top of the deck for the seed, so d[0] is the dealer's card. No sound is expected
// although soundOn is set, and the win stays at stake unchanged.
TEST_F(DoubleUpTest, StartDealsTheDealersCardAndFourBacksSilently) {
    state.table.gameState = DoubleOffer;
    state.record.winAmount() = 4;
    state.table.rngSeed = 99;
    const auto d = deckFrom(99);
    onDealButton();
    EXPECT_EQ(steps(), (std::vector<std::string>{face(0, d[0]), back(1), back(2), back(3), back(4),
                                                 "caption " + button(DealButton) + " \"Random pick\"",
                                                 "caption " + button(BetButton) + " \"Check for loss\""}));
    EXPECT_EQ(state.table.gameState, DoublePick);
    EXPECT_EQ(state.record.winAmount(), 4u);
}

TEST_F(DoubleUpTest, WonPickDoublesAndOffersAgain) {
    state.table.flipSounds = on;
    setRow(king, {two, aceOf(1), nine, queen}, 4);
    clickSlot(2);
    // The whole row is redrawn with the picked card open, then the other three are turned in slot
    // order. Their sounds are synchronous, so each ends before the next card shows; only the
    // closing one is asynchronous.
    std::vector<std::string> expected = {face(0, king), back(1), face(2, aceOf(1)), back(3), back(4), "sound 1302 sync",
                                         face(1, two), "sound 1301 sync", face(3, nine), "sound 1301 sync",
                                         face(4, queen), "sound 1301 sync", "sound 1304 async",
                                         "caption " + button(DealButton) + " \"Double up\"",
                                         "caption " + button(BetButton) + " \"Stop\""};
    EXPECT_EQ(steps(), expected);
    EXPECT_EQ(state.record.winAmount(), 8u);
    EXPECT_EQ(state.record.doubleWins(), 1u);
    EXPECT_EQ(state.table.gameState, DoubleOffer);
    // The counts are indexed by rank with the ace on top: a king counts at 12 and an ace at 13,
    // not at 0 as its card code would suggest.
    EXPECT_EQ(state.dealerRankCounts[12], 1u);
    EXPECT_EQ(state.playerRankCounts[13], 1u);
    const std::uint32_t wealth = state.table.wealth;
    onBetButton();
    EXPECT_EQ(state.table.wealth, wealth + 8 * 25);
}

// A joker only equals an ace, it does not beat it. A tie leaves the game open, so the win, the
// losing streak and the game number all stay as they were and the offer comes again.
TEST_F(DoubleUpTest, TieKeepsTheWin) {
    setRow(aceOf(0), {joker, two, nine, queen}, 6);
    state.record.losingStreak() = 2;
    clickSlot(1);
    EXPECT_EQ(state.record.winAmount(), 6u);
    EXPECT_EQ(state.record.doubleTies(), 1u);
    EXPECT_EQ(state.record.losingStreak(), 2u);
    EXPECT_EQ(state.record.gameNumber(), 0u);
    EXPECT_EQ(state.table.gameState, DoubleOffer);
    EXPECT_TRUE(recorder.entries({"sound 1302"}).empty()) << "the pick click sounds only with flip sounds";
}

// A king against an ace loses the whole win of 6. Only now does the game count as played, and as
// one more loss in the streak.
TEST_F(DoubleUpTest, LostPickEndsTheGameWithoutPaying) {
    setRow(aceOf(0), {king, two, nine, queen}, 6);
    const std::uint32_t wealth = state.table.wealth;
    clickSlot(1);
    EXPECT_EQ(state.record.winAmount(), 0u);
    EXPECT_EQ(state.record.doubleLosses(), 1u);
    EXPECT_EQ(state.record.losingStreak(), 1u);
    EXPECT_EQ(state.record.gameNumber(), 1u);
    EXPECT_EQ(state.table.gameState, Idle);
    EXPECT_EQ(state.table.wealth, wealth);
    EXPECT_EQ(recorder.entries({"caption"}), (std::vector<std::string>{"caption " + button(DealButton) + " \"Deal cards\"",
                                                                       "caption " + button(BetButton) + " \"Change bet\""}));
}

TEST_F(DoubleUpTest, ClickOnTheDealerOrAGapPicksNothing) {
    setRow(king, {two, aceOf(1), nine, queen}, 4);
    clickSlot(0);
    onTableClick(128, cardCentreY());
    EXPECT_EQ(state.table.gameState, DoublePick);
    // Two clicks, with five cards drawn for each.
    EXPECT_EQ(recorder.entries({"stretchBlt"}).size(), 10u) << "each click only redraws the row";
    EXPECT_TRUE(recorder.entries({"sound"}).empty());
}

// The check looks at the hidden cards: the loss is certain only if all four rank below the
// dealer's. One joker against an ace could still tie, and that is enough to hold it back.
TEST_F(DoubleUpTest, CheckForLossFiresOnlyWhenNoHiddenCardCanMatch) {
    setRow(aceOf(0), {king, two, nine, queen}, 6);
    EXPECT_TRUE(lossIsCertain());
    onBetButton();
    EXPECT_EQ(state.table.gameState, Idle);
    // This sound comes with flip sounds off, unlike the click of a picked card.
    EXPECT_EQ(recorder.entries({"sound 1302"}), (std::vector<std::string>{"sound 1302 sync"}));

    setRow(aceOf(0), {king, two, joker, queen}, 6);
    EXPECT_FALSE(lossIsCertain());
    onBetButton();
    EXPECT_EQ(state.table.gameState, DoublePick);
    EXPECT_TRUE(recorder.log().empty()) << "a check that does not fire does nothing at all";

    // Two is the lowest rank, so the other three twos tie and the nine wins.
    setRow(two, {two + 1, two + 2, two + 3, nine}, 6);
    EXPECT_FALSE(lossIsCertain()) << "against a Two every pick ties or wins";
}

// Each hidden nine beats the two, so the outcome is the same whichever slot is drawn. The row is
// set again for each seed because a pick leaves DoublePick.
TEST_F(DoubleUpTest, RandomPickTakesASlotFromOneToFour) {
    for (std::uint32_t seed = 0; seed < 8; ++seed) {
        setRow(two, {nine, nine + 1, nine + 2, nine + 3}, 2);
        state.table.rngSeed = seed;
        onDealButton();
        EXPECT_GE(state.table.doublePick, 1u);
        EXPECT_LE(state.table.doublePick, 4u);
        EXPECT_EQ(state.slots[0].faceDown, 0u);
    }
}

// The win already holds the meter: 4000 + 37 = 4037, doubled to 8074 coins. Collecting it must
// also empty the meter, or the same 37 could be paid again.
TEST_F(DoubleUpTest, DoubledRoyalCollectsTwiceThePayAndResetsTheMeter) {
    state.table.progressive = test::on;  // the machine that paid the meter with the royal
    state.table.betSize = 4;
    state.record.lastHandRank() = RoyalFlush;
    state.record.progressiveMeter() = 37;
    setRow(two, {king, nine, nine, nine}, 4037);
    clickSlot(1);
    ASSERT_EQ(state.record.winAmount(), 8074u);
    const std::uint32_t wealth = state.table.wealth;
    onBetButton();
    EXPECT_EQ(state.table.wealth, wealth + 8074 * 25);
    EXPECT_EQ(state.record.progressiveMeter(), 0u);
}

// The counterpart of the doubled royal: the two loses to the king, nothing is collected, and the
// meter keeps its 37.
TEST_F(DoubleUpTest, LostRoyalLeavesTheMeter) {
    state.table.progressive = test::on;
    state.table.betSize = 4;
    state.record.lastHandRank() = RoyalFlush;
    state.record.progressiveMeter() = 37;
    setRow(king, {two, nine, nine, nine}, 4037);
    clickSlot(1);
    EXPECT_EQ(state.record.progressiveMeter(), 37u);
}

TEST_F(DoubleUpTest, AWinAtTheCapIsCollectedInsteadOfOfferedAgain) {
    // The largest win in coins whose value in cents still fits an amount: 4294967295 / 25 gives
    // 171798691. Half of it plus 10, doubled, comes to 171798710 and is cut back to the cap. The
    // wealth starts at 0 so that the full payment fits.
    const std::uint32_t cap = maxAmount / 25;
    setRow(two, {king, nine, nine, nine}, cap / 2 + 10);
    state.table.wealth = 0;
    clickSlot(1);
    EXPECT_EQ(state.record.winAmount(), cap);
    EXPECT_EQ(state.table.gameState, Idle);
    EXPECT_EQ(state.table.wealth, cap * 25);
}

// The coins of the lost game go, while the credits, which were never at stake, stay at 9. Unlike
// in standard mode, no button needs a new caption.
TEST_F(DoubleUpTest, CasinoLossClearsTheCoinsAndKeepsTheCaptions) {
    state.table.casinoMode = on;
    applyPresentationColours();
    state.record.coinsIn() = 3;
    state.record.credits() = 9;
    setRow(aceOf(0), {king, two, nine, queen}, 6);
    clickSlot(1);
    EXPECT_EQ(state.record.coinsIn(), 0u);
    EXPECT_EQ(state.record.credits(), 9u);
    EXPECT_EQ(state.table.gameState, Idle);
    EXPECT_TRUE(recorder.entries({"caption"}).empty());
}

// In casino mode the offer is put on the first and last discard buttons instead of the deal and
// bet buttons. The two coins stay in because the game is still open.
TEST_F(DoubleUpTest, CasinoWinOffersYesAndNo) {
    state.table.casinoMode = on;
    applyPresentationColours();
    state.record.coinsIn() = 2;
    setRow(two, {king, nine, nine, nine}, 5);
    clickSlot(1);
    EXPECT_EQ(state.table.gameState, DoubleOffer);
    EXPECT_EQ(recorder.entries({"caption"}), (std::vector<std::string>{"caption " + button(DiscardButton1) + " \"YES\"",
                                                                       "caption " + button(DiscardButton5) + " \"NO\""}));
    EXPECT_EQ(state.record.coinsIn(), 2u);
}

}  // namespace
}  // namespace zarvik
