// For every subset of up to four cards, how many final hands of each rank contain it.
#include "strategy/subset_counts.h"

#include "strategy/combinations.h"

namespace zarvik::strategy {

namespace {

// The colex rank of `ascending` without its card at `skip`.
std::uint32_t indexWithout(std::span<const CardCode> ascending, std::size_t skip) {
    std::uint64_t index = 0;
    for (std::size_t i = 0, position = 1; i < ascending.size(); ++i) {
        if (i == skip) continue;
        index += choose(ascending[i], static_cast<std::uint32_t>(position++));
    }
    return static_cast<std::uint32_t>(index);
}

}  // namespace

SubsetCounts::SubsetCounts(const FinalHands& hands) {
    const std::uint32_t n = hands.deckSize();
    for (std::uint32_t k = 0; k < handSize; ++k) levels_[k].assign(choose(n, k) * handRankCount, 0);

    // Each (k+1)-card set passes its counts to its k+1 subsets of k cards; a final hand
    // holding a k-card subset is then reached through each of its 5-k other cards.
    std::array<CardCode, handSize> cards{};
    for (std::uint32_t k = handSize - 1;; --k) {
        const std::span<CardCode> set(cards.data(), k + 1);
        for (std::uint32_t i = 0; i <= k; ++i) set[i] = i;
        std::uint32_t setIndex = 0;
        do {
            for (std::size_t skip = 0; skip <= k; ++skip) {
                std::uint32_t* target = levels_[k].data() + std::size_t{indexWithout(set, skip)} * handRankCount;
                if (k + 1 == handSize) {
                    ++target[hands.ranks()[setIndex]];
                } else {
                    const std::uint32_t* source = levels_[k + 1].data() + std::size_t{setIndex} * handRankCount;
                    for (std::uint32_t r = 0; r < handRankCount; ++r) target[r] += source[r];
                }
            }
            ++setIndex;
        } while (nextSubset(set, n));
        const std::uint32_t repeats = handSize - k;
        if (repeats > 1) {
            for (std::uint32_t& count : levels_[k]) count /= repeats;
        }
        if (k == 0) break;
    }
}

}  // namespace zarvik::strategy
