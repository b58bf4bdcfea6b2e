// Every five-card hand of a variation's deck, scored once: for the counts command and the tests.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/hand_rank.h"
#include "strategy/hand_scorer.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

// About 2.7 MiB, so analyses keep no copy: they score through a HandScorer.
class FinalHands {
public:
    // Scores all C(deckSize, 5) hands; variation must be 0..5.
    explicit FinalHands(std::uint32_t variation);
    FinalHands(std::uint32_t variation, WorkerPool& pool);

    std::uint32_t variation() const { return scorer_.variation(); }
    std::uint32_t deckSize() const { return scorer_.deckSize(); }
    const HandScorer& scorer() const { return scorer_; }
    // Indexed by the colex rank of the hand's five cards.
    const std::vector<std::uint8_t>& ranks() const { return ranks_; }
    // How many hands score each rank.
    RankCounts rankCounts() const;

private:
    void score(WorkerPool& pool);

    HandScorer scorer_;
    std::vector<std::uint8_t> ranks_;
};

}  // namespace zarvik::strategy
