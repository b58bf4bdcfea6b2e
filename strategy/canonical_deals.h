// One representative of every class of deals that differ only by a renaming of the suits.
#pragma once

#include <cstdint>
#include <vector>

#include "strategy/hold_values.h"

namespace zarvik::strategy {

struct WeightedDeal {
    DealCards cards;      // ascending
    std::uint32_t weight;  // how many deals the suit renamings make of it
};

// The weights add up to C(deckSize, 5). The game's evaluator looks at suits only by
// how many cards share one, so every deal of a class plays the same.
std::vector<WeightedDeal> canonicalDeals(std::uint32_t deckSize);

}  // namespace zarvik::strategy
