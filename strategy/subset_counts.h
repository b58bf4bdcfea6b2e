// For every subset of up to four cards, how many final hands of each rank contain it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/cards.h"
#include "strategy/hand_scorer.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

// Sixteen counters to a row, so that rows align and add as vectors; 14 are used.
inline constexpr std::uint32_t rowWidth = 16;
static_assert(handRankCount <= rowWidth);
using CountRow = std::array<std::uint32_t, rowWidth>;

// Whether a set's natural cards are of two suits or more, of one suit, or absent (all wild).
inline constexpr std::uint32_t suitStates = 3;
constexpr std::uint32_t suitStateOf(std::uint32_t suitMasks) {
    return suitMasks == 0 ? 0 : (suitMasks == 0xF ? 2 : 1);
}

// The final hands that contain a set depend only on the set's kinds and its suit state: a
// renaming of suits carries one such set to another. So a set's counts are those of its
// class, numbered (multiset number of its kinds) * suitStates + suit state, where the
// multiset number adds up HandScorer::term over the set's cards in ascending order.
class SubsetCounts {
public:
    explicit SubsetCounts(const HandScorer& scorer);
    SubsetCounts(const HandScorer& scorer, WorkerPool& pool);

    std::uint32_t classCount(std::uint32_t size) const { return static_cast<std::uint32_t>(classRows_[size].size()); }
    // All zero for a class that no set of the deck is in.
    const CountRow& classRow(std::uint32_t size, std::uint32_t classIndex) const {
        return classRows_[size][classIndex];
    }
    // The heap memory of the rows, about 580 KB.
    std::size_t tableBytes() const;

private:
    void count(const HandScorer& scorer, WorkerPool& pool);

    std::array<std::vector<CountRow>, handSize> classRows_;
};

}  // namespace zarvik::strategy
