// The tables a variation's analysis needs, built once: scored hands and subset counts.
#pragma once

#include <cstdint>

#include "strategy/final_hands.h"
#include "strategy/subset_counts.h"

namespace zarvik::strategy {

struct PreparedGame {
    explicit PreparedGame(std::uint32_t variation) : hands(variation), subsets(hands) {}
    // The same tables, built on the pool's threads.
    PreparedGame(std::uint32_t variation, WorkerPool& pool) : hands(variation, pool), subsets(hands, pool) {}

    FinalHands hands;
    SubsetCounts subsets;
};

}  // namespace zarvik::strategy
