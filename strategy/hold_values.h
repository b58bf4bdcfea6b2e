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
using DealCards = std::array<CardCode, handSize>;  // distinct cards in ascending order
using PayAmounts = std::array<std::uint64_t, handRankCount>;

// The win in coins of each rank, by the game's pay and progressive rules.
PayAmounts payAmounts(std::uint32_t variation, std::uint32_t coins, std::uint32_t meter);

struct HoldValue {
    std::int64_t paySum = 0;       // the pay summed over every completion of the hold
    std::uint64_t completions = 0;  // the number of ways to draw the discarded cards

    double expectedPay() const { return static_cast<double>(paySum) / static_cast<double>(completions); }
};

// Compares the expected pays exactly: negative, zero or positive.
int compareExpectedPay(const HoldValue& a, const HoldValue& b);

class HoldValues {
public:
    HoldValues(const PreparedGame& game, const PayAmounts& pays);

    std::array<HoldValue, holdCount> valuesOf(const DealCards& deal) const;
    // How many completions of one hold end on each rank.
    RankCounts rankCountsOf(const DealCards& deal, HoldMask hold) const;

private:
    std::array<std::uint32_t, holdCount> subsetIndexes(const DealCards& deal) const;

    const PreparedGame& game_;
    PayAmounts pays_;
    // paySums_[k][i]: the pay summed over the final hands that contain subset i of k cards.
    std::array<std::vector<std::int64_t>, handSize> paySums_;
};

// The optimal hold; exact ties go to the hold keeping more cards, then to the lower mask.
HoldMask bestHold(const std::array<HoldValue, holdCount>& values);

}  // namespace zarvik::strategy
