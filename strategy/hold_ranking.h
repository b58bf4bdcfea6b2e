// All 32 holds of one deal in the player's card order, in the order perfect play prefers them.
#pragma once

#include <array>
#include <cstdint>

#include "strategy/hold_order.h"
#include "strategy/hold_values.h"

namespace zarvik::strategy {

struct RankedHold {
    HoldMask kept = 0;  // bit i keeps the player's card i
    HoldValue value;
    bool tiesPrevious = false;  // exactly the same expected pay as the hold listed before it
};

// Cards in the player's order, distinct and all in the variation's deck. The holds come in
// the order of comparePlayOrder on the cards sorted by code, so ties are listed as
// `zarvik-odds return` plays them.
std::array<RankedHold, holdCount> rankHolds(const HoldValues& holds, const std::array<CardCode, handSize>& cards);
// The same from values and square sums given by masks of the player's cards, such as
// holdRankCountsWithoutTables gives them.
std::array<RankedHold, holdCount> rankHolds(const std::array<HoldValue, holdCount>& values,
                                            const std::array<CardCode, handSize>& cards, const PaySquareSums& squares);

}  // namespace zarvik::strategy
