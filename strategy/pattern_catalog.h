// The patterns of a variation's holds, numbered, and the pattern of every class of held cards.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "strategy/hold_pattern.h"
#include "strategy/hold_values.h"
#include "strategy/prepared_game.h"

namespace zarvik::strategy {

using PatternId = std::uint16_t;

// A subset's pattern follows from its class (see SubsetCounts): its kinds give the wild
// cards and the naturals, its suit state whether they share a suit. So one table per
// subset size names the pattern of any held cards in a lookup. About 350 KB.
class PatternCatalog {
public:
    explicit PatternCatalog(const PreparedGame& game);

    std::uint32_t variation() const { return scorer_.variation(); }
    std::uint32_t size() const { return static_cast<std::uint32_t>(patterns_.size()); }
    const HoldPattern& pattern(PatternId id) const { return patterns_[id]; }
    std::optional<PatternId> find(const HoldPattern& pattern) const;

    // The pattern of every hold of a deal in ascending card order, by mask, with the
    // deal's subsets as HoldValues::subsetsOf numbers them.
    std::array<PatternId, holdCount> patternsOf(const DealCards& deal, const DealSubsets& subsets) const;

private:
    HoldPattern patternOfClass(std::uint32_t size, std::uint32_t classIndex) const;

    HandScorer scorer_;  // a copy, 17 KB, so that a catalog may outlive the game it was made from
    std::vector<HoldPattern> patterns_;                        // by id
    std::vector<PatternId> sortedIds_;                         // ids in the order of their patterns
    std::array<std::vector<PatternId>, handSize + 1> byClass_;  // [size][class]; five cards by kinds and suit state
};

}  // namespace zarvik::strategy
