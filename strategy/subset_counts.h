// For every subset of up to four cards, how many final hands of each rank contain it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/cards.h"
#include "strategy/final_hands.h"

namespace zarvik::strategy {

class SubsetCounts {
public:
    explicit SubsetCounts(const FinalHands& hands);

    // The per-rank counts for the subset of `size` cards (0..4) with the given colex rank.
    std::span<const std::uint32_t, handRankCount> counts(std::uint32_t size, std::uint32_t index) const {
        return std::span<const std::uint32_t, handRankCount>(levels_[size].data() + std::size_t{index} * handRankCount,
                                                             handRankCount);
    }

private:
    // levels_[k] holds C(deckSize, k) rows of handRankCount counts.
    std::array<std::vector<std::uint32_t>, handSize> levels_;
};

}  // namespace zarvik::strategy
