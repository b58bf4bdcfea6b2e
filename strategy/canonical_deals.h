// One representative of every class of deals that differ only by a renaming of the suits.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "strategy/hold_values.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

struct WeightedDeal {
    DealCards cards;      // ascending
    std::uint32_t weight;  // how many deals the suit renamings make of it
};

// The weights add up to C(deckSize, 5). The game's evaluator looks at suits only by
// how many cards share one, so every deal of a class plays the same.
std::vector<WeightedDeal> canonicalDeals(std::uint32_t deckSize);

// The same classes, never listed: made on the pool's threads, a batch at a time, and each
// batch handed to visit on the thread that made it. Every class comes once, in no set
// order, so only sums that do not depend on the order (integers) may be kept of them.
void shareCanonicalDeals(std::uint32_t deckSize, WorkerPool& pool,
                         const std::function<void(std::span<const WeightedDeal>, std::uint32_t worker)>& visit);

}  // namespace zarvik::strategy
