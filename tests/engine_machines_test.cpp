// The pay table's build rules, the machine index and the progressive meter.
#include <gtest/gtest.h>

#include "engine/machines.h"
#include "engine/money.h"
#include "engine/progressive.h"

namespace zarvik {
namespace {

// Checks the machine rules against fixed numbers: pay rows by variation and coins, the index of a
// machine, the progressive meter and sums that stop at a cap. The meter tests follow one hand
// through its steps: what the switch lets the meter pay, the win with that bonus, and the meter
// left after the collect. No test leaves state for another, so their order is free.
TEST(PayTable, RowsAreMultiplesOfTheOneCoinRowExceptTheFiveCoinJackpots) {
    const std::uint32_t royal[] = {4000, 5000, 4700, 4000, 4000, 4000};
    for (std::uint32_t v = 0; v < variationCount; ++v) {
        for (std::uint32_t coins = 1; coins <= 5; ++coins) {
            for (std::uint32_t rank = 0; rank < handRankCount; ++rank) {
                std::uint32_t expected = payTable[v][0][rank] * coins;
                // At five coins a royal leaves the multiples: Jacks or Better pays 250 for one
                // coin, so 1250 would be the product, but the row holds 4000.
                if (coins == 5 && rank == RoyalFlush) expected = royal[v];
                if (coins == 5 && rank == FiveWilds && v == JokerDeuces) expected = 10000;
                EXPECT_EQ(payTable[v][coins - 1][rank], expected) << v << " " << coins << " " << rank;
                // Adds something only for the jackpots set apart above: a rank unpaid at one coin
                // must stay unpaid at five, and the reverse.
                EXPECT_EQ(payTable[v][coins - 1][rank] == 0, payTable[v][0][rank] == 0);
            }
        }
    }
}

TEST(PayTable, SpotChecksAgainstThePublishedRows) {
    // The second index is coins less one, so [4] is the five-coin row.
    EXPECT_EQ(payTable[JacksOrBetter][4], (PayRow{0, 5, 10, 15, 20, 30, 45, 125, 250, 0, 0, 0, 4000, 0}));
    EXPECT_EQ(payTable[JokerAceKing][2], (PayRow{0, 3, 3, 6, 9, 15, 21, 60, 150, 600, 300, 0, 1200, 0}));
    EXPECT_EQ(payTable[JokerDeuces][4], (PayRow{0, 0, 0, 5, 10, 15, 15, 15, 30, 45, 60, 125, 4000, 10000}));
    EXPECT_EQ(payTable[DeucesWild][0], (PayRow{0, 0, 0, 1, 2, 2, 3, 5, 9, 15, 25, 200, 250, 0}));
}

TEST(PayTable, WhichVariationsPayWhichRanks) {
    for (std::uint32_t v = 0; v < variationCount; ++v) {
        EXPECT_EQ(variationPays(v, FiveWilds), v == JokerDeuces);
        EXPECT_EQ(variationPays(v, FourDeuces), v == JokerDeuces || v == DeucesWild);
        EXPECT_EQ(variationPays(v, HighPair), v == JacksOrBetter || v == JokerAceKing || v == TensOrBetter);
        EXPECT_EQ(variationPays(v, FiveOfAKind), v != JacksOrBetter && v != TensOrBetter);
        EXPECT_FALSE(variationPays(v, NullHand));
    }
}

// A switch counts as on or off, not as a number: all bits set must land on the same machine as 1.
TEST(MachineIndex, KnownMachines) {
    EXPECT_EQ(machineIndex(0, 0, JacksOrBetter, 0), 0u);
    EXPECT_EQ(machineIndex(0xFFFFFFFFu, 0xFFFFFFFFu, TensOrBetter, 7), 247u);
    EXPECT_EQ(machineIndex(0xFFFFFFFFu, 0, DeucesWild, 2), 81u);
    EXPECT_EQ(machineIndex(1, 0, 0, 0), 1u) << "any non-zero switch counts as on";
}

TEST(Progressive, FiveCoinRoyalAddsTheMeterAndTheCollectResetsIt) {
    EXPECT_EQ(winWithBonus(JacksOrBetter, 5, RoyalFlush, meterPaidBy(switchOn, 37)), 4037u);
    // 4037 coins at 25 cents each make 100925 cents.
    EXPECT_EQ(saturatingMultiply(winWithBonus(JacksOrBetter, 5, RoyalFlush, 37), centsPerCoin(2)), 100925u);
    EXPECT_EQ(meterAfterCollect(37, RoyalFlush, 5, switchOn), 0u);
    EXPECT_EQ(meterAfterCollect(37, RoyalFlush, 5, 1), 0u) << "any non-zero switch counts as on";
}

TEST(Progressive, AMachineWithoutTheSwitchNeitherPaysNorResetsItsMeter) {
    EXPECT_EQ(meterPaidBy(0, 37), 0u);
    EXPECT_EQ(winWithBonus(JacksOrBetter, 5, RoyalFlush, meterPaidBy(0, 37)), 4000u);
    EXPECT_EQ(meterAfterCollect(37, RoyalFlush, 5, 0), 37u);
}

// The meter needs both the royal and the fifth coin. Four coins pay 4 x 250 = 1000 even though 37
// is handed in as the bonus.
TEST(Progressive, FewerCoinsOrOtherHandsLeaveTheMeter) {
    EXPECT_EQ(winWithBonus(JacksOrBetter, 4, RoyalFlush, 37), 1000u);
    EXPECT_EQ(meterAfterCollect(37, RoyalFlush, 4, switchOn), 37u);
    EXPECT_EQ(winWithBonus(JacksOrBetter, 5, StraightFlush, 37), 250u);
    EXPECT_EQ(meterAfterCollect(37, StraightFlush, 5, switchOn), 37u);
}

TEST(Progressive, FeedingAndBonusSaturate) {
    EXPECT_EQ(feedMeter(10, 5), 15u);
    EXPECT_EQ(feedMeter(maxAmount - 2, 5), maxAmount);
    EXPECT_EQ(winWithBonus(JokerTwoPair, 5, RoyalFlush, maxAmount - 10), maxAmount);
}

TEST(Money, SaturatesInsteadOfWrapping) {
    EXPECT_EQ(saturatingAdd(maxAmount, 1), maxAmount);
    EXPECT_EQ(saturatingAdd(1, 2), 3u);
    // The product, 5000000000, is past the cap, while the 4000000000 below still fits and must
    // come back exact.
    EXPECT_EQ(saturatingMultiply(10000, 500000), maxAmount);
    EXPECT_EQ(saturatingMultiply(10000, 400000), 4000000000u);
}

}  // namespace
}  // namespace zarvik
