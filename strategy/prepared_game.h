// The tables a variation's analysis needs, built once: the hand scorer and the subset counts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "strategy/hand_scorer.h"
#include "strategy/subset_counts.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

// Immutable once built, so threads share one freely; about 600 KB.
struct PreparedGame {
    explicit PreparedGame(std::uint32_t variation) : scorer(variation), subsets(scorer) {}  // 0..5
    // The same tables, built on the pool's threads.
    PreparedGame(std::uint32_t variation, WorkerPool& pool) : scorer(variation, pool), subsets(scorer, pool) {}

    std::uint32_t variation() const { return scorer.variation(); }
    std::uint32_t deckSize() const { return scorer.deckSize(); }
    // Everything it holds, for a cache that weighs what it keeps.
    std::size_t tableBytes() const { return sizeof(PreparedGame) + subsets.tableBytes(); }

    HandScorer scorer;
    SubsetCounts subsets;
};

}  // namespace zarvik::strategy
