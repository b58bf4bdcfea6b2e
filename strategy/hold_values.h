// The value of each of the 32 holds of a deal, from the subset tables by inclusion-exclusion.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/cards.h"
#include "strategy/prepared_game.h"

namespace zarvik::strategy {

inline constexpr std::uint32_t holdCount = 1u << handSize;

// Bit i of a hold keeps card i of the deal; the others are discarded and redrawn.
using HoldMask = std::uint32_t;

// How many cards a hold keeps; a table, since a portable build has no popcount instruction.
inline constexpr auto holdSizes = [] {
    std::array<std::uint32_t, holdCount> sizes{};
    for (HoldMask mask = 0; mask < holdCount; ++mask) {
        for (HoldMask rest = mask; rest != 0; rest &= rest - 1) ++sizes[mask];
    }
    return sizes;
}();
using DealCards = std::array<CardCode, handSize>;  // distinct cards in ascending order
using PayAmounts = std::array<std::uint64_t, handRankCount>;
using PerCoinPays = std::array<std::uint32_t, handRankCount>;

// The win in coins of each rank, by the game's pay and progressive rules.
PayAmounts payAmounts(std::uint32_t variation, std::uint32_t coins, std::uint32_t meter);
// The same for a pay table of one's own, given per coin bet: each pay times the coins, the
// meter added to a five-coin Royal flush as the game adds it; both stop at 2^32 - 1 coins.
PayAmounts payAmounts(const PerCoinPays& perCoin, std::uint32_t coins, std::uint32_t meter);

struct HoldValue {
    std::int64_t paySum = 0;       // the pay summed over every completion of the hold
    std::uint64_t completions = 0;  // the number of ways to draw the discarded cards

    double expectedPay() const { return static_cast<double>(paySum) / static_cast<double>(completions); }
};

// Expected pays as doubles are within a few parts in 2^53 of the truth, so two that differ
// by more than this fraction are ordered by their doubles; closer ones are compared exactly.
inline constexpr double nearTie = 1e-12;

// Compares the expected pays exactly: negative, zero or positive.
int compareExpectedPay(const HoldValue& a, const HoldValue& b);

// The squared pay summed over a hold's completions: with the pay sum it gives the variance
// of the hold's final pay. Pays reach 2^32 - 1 and completions 2^21, hence 128 bits.
using PaySquareSum = unsigned __int128;
PaySquareSum paySquareSum(const RankCounts& counts, const PayAmounts& pays);

// The class (see SubsetCounts) of each proper subset of one deal, by hold mask; entry 31
// holds the rank of the whole deal.
using DealSubsets = std::array<std::uint32_t, holdCount>;

class HoldValues {
public:
    HoldValues(const PreparedGame& game, const PayAmounts& pays);

    const PreparedGame& game() const { return game_; }
    const PayAmounts& pays() const { return pays_; }

    std::array<HoldValue, holdCount> valuesOf(const DealCards& deal) const;
    // How many completions of one hold end on each rank.
    RankCounts rankCountsOf(const DealCards& deal, HoldMask hold) const;

    // The same two, for a deal whose subsets are already numbered.
    DealSubsets subsetsOf(const DealCards& deal) const;
    std::array<HoldValue, holdCount> valuesOf(const DealSubsets& subsets) const;
    RankCounts rankCountsOf(const DealSubsets& subsets, HoldMask hold) const;
    PaySquareSum paySquareSumOf(const DealSubsets& subsets, HoldMask hold) const {
        return paySquareSum(rankCountsOf(subsets, hold), pays_);
    }

private:
    const PreparedGame& game_;
    PayAmounts pays_;
    std::array<std::uint64_t, handSize + 1> completions_{};  // by the number of cards kept
    // paySums_[k][c]: the pay summed over the final hands that contain a set of class c of k cards.
    std::array<std::vector<std::int64_t>, handSize> paySums_;
};

}  // namespace zarvik::strategy
