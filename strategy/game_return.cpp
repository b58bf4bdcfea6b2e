// The exact return of a variation under optimal play, over every possible deal.
#include "strategy/game_return.h"

#include "strategy/canonical_deals.h"
#include "strategy/combinations.h"
#include "strategy/hold_values.h"

namespace zarvik::strategy {

GameReturn computeReturn(const PreparedGame& game, std::uint32_t coins, std::uint32_t meter) {
    const std::uint32_t variation = game.hands.variation();
    const HoldValues holds(game, payAmounts(variation, coins, meter));

    long double expectedPay = 0;
    std::array<long double, handRankCount> finalRanks{};
    for (const WeightedDeal& deal : canonicalDeals(game.hands.deckSize())) {
        const auto values = holds.valuesOf(deal.cards);
        const HoldMask best = bestHold(values);
        const HoldValue& value = values[best];
        expectedPay += static_cast<long double>(deal.weight) * value.paySum / value.completions;
        const RankCounts counts = holds.rankCountsOf(deal.cards, best);
        for (std::uint32_t r = 0; r < handRankCount; ++r) {
            finalRanks[r] += static_cast<long double>(deal.weight) * counts[r] / value.completions;
        }
    }

    const auto deals = static_cast<long double>(choose(game.hands.deckSize(), handSize));
    GameReturn result;
    result.returnFraction = static_cast<double>(expectedPay / deals / coins);
    for (std::uint32_t r = 0; r < handRankCount; ++r) result.finalRanks[r] = static_cast<double>(finalRanks[r] / deals);
    return result;
}

}  // namespace zarvik::strategy
