// Keeps the newest chart of each variation and bet.
#include "trainer/analysis/chart_cache.h"

namespace zarvik::trainer {

// Files charts by variation, coins and tier. The meter stays out of the key, so a chart made for
// another meter replaces the earlier one.
void ChartCache::add(std::shared_ptr<const MachineChart> chart) {
    if (!chart) return;
    // std::move is only a cast here: the pointer is emptied inside the assignment, after the key
    // was read through it.
    charts_[{chart->key.variation, chart->key.coins, chart->tier}] = std::move(chart);
}

std::shared_ptr<const MachineChart> ChartCache::chartFor(std::uint32_t variation, std::uint32_t coins,
                                                     strategy::ChartTier tier) const {
    const auto found = charts_.find({variation, coins, tier});
    return found == charts_.end() ? nullptr : found->second;
}

}  // namespace zarvik::trainer
