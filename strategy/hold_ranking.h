// All 32 holds of one deal in the player's card order, best first.
#pragma once

#include <array>
#include <cstdint>

#include "strategy/hold_values.h"

namespace zarvik::strategy {

inline constexpr double tieTolerance = 1e-12;  // coins

struct RankedHold {
    HoldMask kept = 0;  // bit i keeps the player's card i
    HoldValue value;
    bool tiesPrevious = false;  // same expected pay as the hold listed before it
};

// Cards in the player's order, distinct and all in the variation's deck. Equal holds
// are listed with the one keeping more cards first, then by the lower mask.
std::array<RankedHold, holdCount> rankHolds(const HoldValues& holds, const std::array<CardCode, handSize>& cards);
// The same from values already given by masks of the player's cards, such as those of
// holdValuesWithoutTables.
std::array<RankedHold, holdCount> rankHolds(const std::array<HoldValue, holdCount>& values);

}  // namespace zarvik::strategy
