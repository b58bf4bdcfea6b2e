// A deal's 32 holds valued from the variation's tables and ranked by the engine's one order.
#include "trainer/analysis/deal_analysis.h"

#include "engine/expect.h"
#include "engine/machines.h"

namespace zarvik::trainer {

// Values all the holds of a deal at once and keeps them twice over: ranked best first, and indexed
// by mask. shortfall() reads both tables, so it needs an analysis that analyseDeal() has filled.
double DealAnalysis::shortfall(HoldMask kept) const {
    const double gap = best().expectedPay() - of(kept).expectedPay();
    // The best hold compared with itself gives 0.
    return gap > 0 ? gap : 0;
}

DealAnalysis analyseDeal(const strategy::PreparedGame& game, const DealKey& key) {
    ZARVIK_EXPECT(key.variation < variationCount && key.coins >= 1 && key.coins <= maxCoins);
    const strategy::HoldValues holds(game, strategy::payAmounts(key.variation, key.coins, key.meter));
    const auto ranked = strategy::rankHolds(holds, key.cards);
    DealAnalysis analysis;
    analysis.key = key;
    for (std::uint32_t place = 0; place < holdCount; ++place) {
        analysis.ranked[place] = HoldAdvice{ranked[place].kept, ranked[place].value, ranked[place].tiesPrevious};
        // Inverts the ranking: if mask 5 comes third, placeOf[5] is 2, and of(5) reads ranked[2].
        analysis.placeOf[ranked[place].kept] = place;
    }
    return analysis;
}

}  // namespace zarvik::trainer
