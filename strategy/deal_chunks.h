// Every canonical deal visited once, shared out over a pool's threads in chunks of equal count.
#pragma once

#include <cstdint>
#include <stop_token>
#include <vector>

#include "strategy/canonical_deals.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

// The branches of the enumeration differ too much in size to be shared out themselves,
// so the deals are listed first and cut into this many chunks of equal count.
inline constexpr std::uint32_t dealChunkCount = 1024;

// Calls visit(deal, worker) for every deal; worker is the pool's (see forEachChunk), so
// that each can add into totals of its own. When `stop` is requested the chunks not yet
// begun are skipped.
template <typename Visit>
void forEachDeal(const std::vector<WeightedDeal>& deals, WorkerPool& pool, std::stop_token stop, Visit visit) {
    pool.forEachChunk(dealChunkCount, [&](std::uint32_t chunk, std::uint32_t worker) {
        if (stop.stop_requested()) return;
        const std::size_t last = deals.size() * (chunk + 1) / dealChunkCount;
        for (std::size_t i = deals.size() * chunk / dealChunkCount; i < last; ++i) visit(deals[i], worker);
    });
}

}  // namespace zarvik::strategy
