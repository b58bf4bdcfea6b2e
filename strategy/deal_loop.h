// The one loop over every deal: each canonical deal valued from the tables, the deals shared out over a pool's threads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stop_token>
#include <vector>

#include "strategy/canonical_deals.h"
#include "strategy/hold_values.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

// One deal as the loop hands it out: its subsets numbered and every hold valued.
struct DealVisit {
    std::size_t index;  // into the deals
    const WeightedDeal& deal;
    const DealSubsets& subsets;
    const std::array<HoldValue, holdCount>& values;
    std::uint32_t chunk;   // the deals are cut into dealChunks pieces, each visited in order by one worker
    std::uint32_t worker;  // no two visits of one worker overlap
};

// The same for a deal that comes unlisted (see shareCanonicalDeals).
struct UnlistedDealVisit {
    const WeightedDeal& deal;
    const DealSubsets& subsets;
    const std::array<HoldValue, holdCount>& values;
    std::uint32_t worker;  // no two visits of one worker overlap
};

inline constexpr std::uint32_t dealChunks = 1024;

// Calls visit(const DealVisit&) for every deal. A chunk's deals come in their order, so a
// sum kept per chunk, or an integer sum kept per worker, is the same on any number of
// threads. Stops early when asked to, and then returns false.
template <typename Visit>
bool forEveryDeal(const HoldValues& holds, const std::vector<WeightedDeal>& deals, WorkerPool& pool,
                  std::stop_token stop, Visit&& visit) {
    pool.forEachChunk(dealChunks, [&](std::uint32_t chunk, std::uint32_t worker) {
        if (stop.stop_requested()) return;
        const std::size_t last = deals.size() * (chunk + 1) / dealChunks;
        for (std::size_t i = deals.size() * chunk / dealChunks; i < last; ++i) {
            const DealSubsets subsets = holds.subsetsOf(deals[i].cards);
            const std::array<HoldValue, holdCount> values = holds.valuesOf(subsets);
            visit(DealVisit{i, deals[i], subsets, values, chunk, worker});
        }
    });
    return !stop.stop_requested();
}

// Calls visit(const UnlistedDealVisit&) for every deal, made as it goes on the pool's
// threads: no list, and no set order, so only a sum that is the same in any order (an
// integer sum kept per worker) may be kept of the visits.
template <typename Visit>
void forEveryUnlistedDeal(const HoldValues& holds, WorkerPool& pool, Visit&& visit) {
    shareCanonicalDeals(holds.game().deckSize(), pool, [&](std::span<const WeightedDeal> batch, std::uint32_t worker) {
        for (const WeightedDeal& deal : batch) {
            const DealSubsets subsets = holds.subsetsOf(deal.cards);
            const std::array<HoldValue, holdCount> values = holds.valuesOf(subsets);
            visit(UnlistedDealVisit{deal, subsets, values, worker});
        }
    });
}

}  // namespace zarvik::strategy
