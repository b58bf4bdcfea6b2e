// The value of every hold of one deal at the pays its draw would give, in the player's card
// order, best first.
#pragma once

#include <array>
#include <cstdint>

#include "engine/cards.h"
#include "strategy/hold_ranking.h"
#include "strategy/prepared_game.h"

namespace zarvik::trainer {

using strategy::HoldMask;  // bit i keeps the card of slot i
using strategy::holdCount;

// What a deal's values depend on: the variation, the pay row and meter of the draw, the cards.
struct DealKey {
    std::uint32_t variation = 0;
    std::uint32_t coins = 0;  // 1..5
    std::uint32_t meter = 0;  // what the draw's five-coin Royal flush collects: 0 without Progressive
    std::array<CardCode, handSize> cards{};
    bool progressive = false;  // the machine's switch, for the meter's bands and its mention
    friend bool operator==(const DealKey&, const DealKey&) = default;
};

struct HoldAdvice {
    HoldMask kept = 0;
    strategy::HoldValue value;
    bool tiesPrevious = false;  // exactly as good as the hold ranked before it
    double expectedPay() const { return value.expectedPay(); }
};

struct DealAnalysis {
    DealKey key;
    std::array<HoldAdvice, holdCount> ranked{};      // best first, ties as the engine ranks them
    std::array<std::uint32_t, holdCount> placeOf{};  // by mask: index into `ranked`

    const HoldAdvice& best() const { return ranked[0]; }
    const HoldAdvice& of(HoldMask kept) const { return ranked[placeOf[kept & (holdCount - 1)]]; }
    // How much worse than the best a hold is, in coins; never negative.
    double shortfall(HoldMask kept) const;
};

// Valued at what the draw would pay (strategy::payAmounts follows the payout's own rule:
// the pay row of the coins bet, plus the meter on a five-coin Royal flush, on every machine).
DealAnalysis analyseDeal(const strategy::PreparedGame& game, const DealKey& key);

}  // namespace zarvik::trainer
