// The value of every hold of one deal at the pays the payout would give, in the
// player's card order, best first.
#include "trainer/deal_analysis.h"

#include <algorithm>
#include <bit>
#include <numeric>


namespace zarvik::trainer {

double DealAnalysis::shortfall(HoldMask kept) const {
    const double gap = best().expectedPay() - of(kept).expectedPay();
    return gap > 0 ? gap : 0;
}

DealAnalysis analyseDeal(const strategy::PreparedGame& game, const DealKey& key) {
    // The engine works on the cards sorted by code; order[i] is the slot of the i-th lowest.
    std::array<std::uint32_t, handSize> order{};
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return key.cards[a] < key.cards[b]; });
    strategy::DealCards sorted{};
    for (std::uint32_t i = 0; i < handSize; ++i) sorted[i] = key.cards[order[i]];

    const strategy::HoldValues holds(game, strategy::payAmounts(key.variation, key.coins, key.meter));
    const auto values = holds.valuesOf(sorted);

    std::array<HoldMask, holdCount> bySortedMask{};
    std::iota(bySortedMask.begin(), bySortedMask.end(), 0u);
    std::sort(bySortedMask.begin(), bySortedMask.end(), [&](HoldMask a, HoldMask b) {
        const int order = strategy::compareExpectedPay(values[a], values[b]);
        if (order != 0) return order > 0;
        if (std::popcount(a) != std::popcount(b)) return std::popcount(a) > std::popcount(b);
        return a < b;
    });

    DealAnalysis analysis;
    analysis.key = key;
    for (std::uint32_t place = 0; place < holdCount; ++place) {
        const HoldMask sortedMask = bySortedMask[place];
        HoldMask kept = 0;
        for (std::uint32_t i = 0; i < handSize; ++i)
            if ((sortedMask >> i) & 1u) kept |= 1u << order[i];
        analysis.ranked[place] = HoldAdvice{kept, values[sortedMask]};
        analysis.placeOf[kept] = place;
    }
    return analysis;
}

}  // namespace zarvik::trainer
