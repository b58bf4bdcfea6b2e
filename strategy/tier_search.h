// The search for a tier's lines: categories placed where they save most, then lines and patterns moved while a move saves more than it costs.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "strategy/canonical_deals.h"
#include "strategy/chart_categories.h"
#include "strategy/chart_entry.h"
#include "strategy/chart_tiers.h"
#include "strategy/hold_values.h"
#include "strategy/pattern_catalog.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

// A line as the search leaves it: a whole category, or a list of entries.
struct DraftLine {
    std::optional<CategoryId> category;
    std::vector<ChartEntry> entries;  // a list line's, high to low
};

// The lines of the tier's chart, first to last, the draw-five line last where any deal
// plays it. Deterministic: the same for any number of threads. Nothing when stopped.
std::optional<std::vector<DraftLine>> searchTierLines(const HoldValues& holds, const PatternCatalog& catalog,
                                                      const ChartCategories& categories,
                                                      const std::vector<WeightedDeal>& deals, ChartTier tier,
                                                      std::uint32_t coins, WorkerPool& pool, std::stop_token stop);

}  // namespace zarvik::strategy
