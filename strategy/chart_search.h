// The search for a chart's order of patterns: the first one present in a deal is its play.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "strategy/canonical_deals.h"
#include "strategy/hold_values.h"
#include "strategy/pattern_catalog.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

struct ChartSearchLimits {
    std::uint32_t maxLines = 60;  // runs of patterns of one name
};

// The patterns that some deal plays, first to last; a deal with none of them draws five.
// `nameOf` gives each catalog pattern the number of its line name, so that the order keeps
// patterns of one name together where that costs little. The search is steered by doubles,
// and it is deterministic: the same for any number of threads. Nothing when stopped.
std::optional<std::vector<PatternId>> searchChartOrder(const HoldValues& holds, const PatternCatalog& catalog,
                                                       const std::vector<WeightedDeal>& deals,
                                                       const std::vector<std::uint32_t>& nameOf,
                                                       const ChartSearchLimits& limits, WorkerPool& pool,
                                                       std::stop_token stop);

}  // namespace zarvik::strategy
