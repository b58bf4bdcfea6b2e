// Thousands of random presses and clicks in both presentations, with double-up on and
// off, checking after every step that the state stays valid and no money appears or
// disappears outside the bets and the pays.
#include <gtest/gtest.h>

#include <ostream>

#include <random>

#include "engine/machines.h"
#include "play/play_control.h"
#include "tests/play_fixture.h"

namespace zarvik {
namespace {

using test::on;

// PrintTo makes gtest show the name in failure output instead of the raw bytes of the struct.
struct Mode {
    const char* name;
    bool casino;
    bool doubleUp;
    friend void PrintTo(const Mode& m, std::ostream* os) { *os << m.name; }
};

class RandomPlay : public test::PlayTest, public ::testing::WithParamInterface<Mode> {
protected:
    // Turns coin counts into the unit of wealth; every sum below is kept in that unit.
    std::uint32_t cents() const { return centsPerCoin(state.table.denomination); }
    bool inGame() const { return state.table.gameState != Idle; }

    // Money the player owns or has at stake; it may change only when a game ends.
    std::uint64_t holdings() const {
        // In standard play a bet leaves wealth at the deal, so it is added back while a game runs:
        // 2000 less a one-coin bet of 25 is 1975, and the 25 at stake makes 2000 again. In casino
        // play the stake already stands in coinsIn, so adding betSize there would count it twice.
        std::uint64_t total = state.table.wealth;
        total += static_cast<std::uint64_t>(state.record.credits() + state.record.coinsIn()) * cents();
        if (!isOn(state.table.casinoMode) && inGame()) total += static_cast<std::uint64_t>(state.table.betSize + 1) * cents();
        return total;
    }

    // Captions are a function of the game state alone, so they can be checked after any step, even
    // one that changed nothing. In casino play the first and last discard buttons double as the
    // answers to a double-up offer.
    void checkCaptions() const {
        const auto caption = [&](ButtonId id) { return recorder.buttonCaption(buttonHandles[id]); };
        if (isOn(state.table.casinoMode)) {
            const bool offer = state.table.gameState == DoubleOffer;
            EXPECT_EQ(caption(DiscardButton1), offer ? "YES" : "DISCARD");
            EXPECT_EQ(caption(DiscardButton5), offer ? "NO" : "DISCARD");
            return;
        }
        // Both tables are indexed by gameState, so their order must follow the enum. The test
        // asserts gameState <= DoubleOffer before calling this, which keeps the index within the
        // four entries.
        static const char* const deal[] = {"Deal cards", "Draw cards", "Random pick", "Double up"};
        static const char* const bet[] = {"Change bet", "Reject all", "Check for loss", "Stop"};
        EXPECT_EQ(caption(DealButton), deal[state.table.gameState]);
        EXPECT_EQ(caption(BetButton), bet[state.table.gameState]);
    }
};

TEST_P(RandomPlay, InvariantsHoldAfterEveryStep) {
    const Mode mode = GetParam();
    state.table.casinoMode = mode.casino ? on : 0;
    state.table.doubleUp = mode.doubleUp ? on : 0;
    state.table.wealth = 50000;
    state.table.rngSeed = 4242;
    // Must come after casinoMode is set, because the card row and the background are chosen from
    // it.
    applyPresentationColours();
    // Gives the four modes the seeds 0 to 3, so each has its own sequence and a failing step can
    // be repeated.
    std::mt19937 random(mode.casino * 2 + mode.doubleUp);
    int gamesEnded = 0;

    for (int step = 0; step < 6000; ++step) {
        recorder.clearLog();
        // Done before holdings() is sampled, so the added money never counts as a change made by
        // the step.
        if (state.table.wealth < 1000 && !inGame()) state.table.wealth += 50000;  // a top-up outside play
        const std::uint64_t before = holdings();
        const std::uint32_t gamesBefore = state.record.gameNumber();
        // Taken before the action, since the step that ends a game may also clear or change the
        // coins it was played for.
        const std::uint32_t coinsBefore = isOn(state.table.casinoMode) ? state.record.coinsIn() : state.table.betSize + 1;

        // One step in twelve is a table click. In casino play the values 0 to 10 modulo 7 give the
        // first four actions two chances each, deal or draw one, and a discard two. In standard
        // play six values press the deal button and five the bet button.
        const int action = static_cast<int>(random() % 12);
        if (action == 11) {
            onTableClick(static_cast<std::uint16_t>(random() % 640), static_cast<std::uint16_t>(random() % 460));
        } else if (mode.casino) {
            switch (action % 7) {
                case 0: onInsert(); break;
                case 1: onBetOne(); break;
                case 2: onPlayMax(); break;
                case 3: onCashOut(); break;
                case 4: onDealDraw(); break;
                default: onDiscard(random() % 5); break;
            }
        } else if (action % 2 == 0) {
            onDealButton();
        } else {
            onBetButton();
        }

        ASSERT_LE(state.table.gameState, static_cast<std::uint32_t>(DoubleOffer));
        ASSERT_LE(state.record.coinsIn(), 5u);
        // Up to four coins may wait for a deal, but five can be in only while a game is running.
        if (state.table.gameState == Idle) {
            ASSERT_LE(state.record.coinsIn(), 4u);
        }
        if (mode.casino && state.table.gameState != Idle) {
            ASSERT_GE(state.record.coinsIn(), 1u);
        }
        if (!mode.doubleUp) {
            ASSERT_TRUE(state.table.gameState == Idle || state.table.gameState == Drawing);
        }
        checkCaptions();

        // Signed, because a lost bet makes the difference negative. Moves between wealth, credits
        // and coins in cancel out inside holdings().
        const std::int64_t change = static_cast<std::int64_t>(holdings()) - static_cast<std::int64_t>(before);
        if (state.record.gameNumber() == gamesBefore) {
            ASSERT_EQ(change, 0) << "step " << step;
        } else {
            ++gamesEnded;
            // A collected win pays winAmount; every ended game loses its bet.
            const bool collected = state.record.losingStreak() == 0;
            // winAmount may still show a win after the game, so it counts only when the losing
            // streak is zero. Two coins bet at 25 and a win of 4 coins give (4 - 2) * 25 = 50; a
            // loss gives -50.
            const std::int64_t pay = collected ? static_cast<std::int64_t>(state.record.winAmount()) : 0;
            ASSERT_EQ(change, (pay - static_cast<std::int64_t>(coinsBefore)) * cents()) << "step " << step;
        }
    }
    // Without this the test could pass while hardly any game was ever finished.
    EXPECT_GT(gamesEnded, 100);
}

INSTANTIATE_TEST_SUITE_P(Modes, RandomPlay,
                         ::testing::Values(Mode{"Standard", false, false}, Mode{"StandardDoubleUp", false, true},
                                           Mode{"Casino", true, false}, Mode{"CasinoDoubleUp", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvik
