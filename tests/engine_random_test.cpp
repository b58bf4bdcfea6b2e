// The generator's known sequences and the shuffle it drives.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <vector>

#include "engine/deck.h"
#include "engine/random.h"

namespace zarvik {
namespace {

// Pins the generator to exact values, then pins the card order and number of steps that the
// shuffle gets from it. Each call advances the caller's seed in place, and the result agrees with
// the new seed modulo the bound: seed 1 becomes 2707050038, which leaves 30 modulo 52. A change to
// the step or to the order of draws therefore shows up in the shuffle vectors too.
TEST(NextRandom, FromSeedZeroGivesTheKnownSequence) {
    std::uint32_t seed = 0;
    EXPECT_EQ(nextRandom(seed, 52), 1u);
    EXPECT_EQ(seed, 1u);
    EXPECT_EQ(nextRandom(seed, 52), 30u);
    EXPECT_EQ(nextRandom(seed, 52), 3u);
    EXPECT_EQ(nextRandom(seed, 52), 40u);
}

TEST(NextRandom, LowTwoBitsStepByOne) {
    std::uint32_t seed = 0;
    std::vector<std::uint32_t> got;
    for (int i = 0; i < 8; ++i) got.push_back(nextRandom(seed, 4));
    EXPECT_EQ(got, (std::vector<std::uint32_t>{1, 2, 3, 0, 1, 2, 3, 0}));
}

TEST(NextRandom, WrapsModulo2To32) {
    // This seed is -1 modulo 2^32, so the step must give 1 minus the multiplier, 0x5EA5B1CC.
    std::uint32_t seed = 0xFFFFFFFFu;
    nextRandom(seed, 1);
    EXPECT_EQ(seed, static_cast<std::uint32_t>(0xFFFFFFFFull * 0xA15A4E35ull + 1));
}

struct ShuffleCase {
    std::uint32_t deckSize;
    std::uint32_t calls;
    std::vector<CardCode> firstTen;
    friend void PrintTo(const ShuffleCase& c, std::ostream* os) { *os << c.deckSize << " cards"; }
};

class ShuffleVectors : public ::testing::TestWithParam<ShuffleCase> {};

TEST_P(ShuffleVectors, FromSeedZero) {
    const ShuffleCase& c = GetParam();
    Deck deck;
    deck.deckSize = c.deckSize;
    // A position left over from play, so that the check for 0 below proves the shuffle resets it.
    deck.deckPosition = 7;
    std::uint32_t seed = 0;
    shuffleDeck(deck, seed);

    // Count the generator steps by replaying the seed.
    std::uint32_t replay = 0;
    std::uint32_t calls = 0;
    while (replay != seed) {
        // The bound shapes only the result, not the seed, so replaying with 1 follows the same
        // seeds as the shuffle.
        nextRandom(replay, 1);
        ++calls;
    }
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(deck.deckPosition, 0u);
    std::vector<CardCode> firstTen;
    for (int i = 0; i < 10; ++i) firstTen.push_back(deck.entries[i].card);
    EXPECT_EQ(firstTen, c.firstTen);

    std::vector<CardCode> all;
    for (std::uint32_t i = 0; i < c.deckSize; ++i) all.push_back(deck.entries[i].card);
    std::sort(all.begin(), all.end());
    // Sorted, the cards must be exactly 0 to deckSize - 1, which rules out both a repeated and a
    // lost card.
    for (std::uint32_t i = 0; i < c.deckSize; ++i) EXPECT_EQ(all[i], i);
}

INSTANTIATE_TEST_SUITE_P(Decks, ShuffleVectors,
                         ::testing::Values(ShuffleCase{52, 261, {21, 0, 5, 2, 14, 42, 25, 27, 10, 49}},
                                           ShuffleCase{53, 185, {25, 0, 32, 46, 4, 2, 31, 36, 18, 7}}));

}  // namespace
}  // namespace zarvik
