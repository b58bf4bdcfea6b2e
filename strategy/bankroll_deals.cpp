// Every deal played by one strategy, gathered into the draw groups of its pay mixture.
#include "strategy/bankroll_deals.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/expect.h"
#include "engine/machines.h"
#include "strategy/canonical_deals.h"
#include "strategy/deal_loop.h"
#include "strategy/hold_order.h"

namespace zarvik::strategy {

namespace {

// A group's draw counts by pay level, the levels being at most the ranks.
using LevelCounts = std::array<std::uint32_t, handRankCount>;

// Equal count arrays must land in one entry for deals to merge. The order this hash gives the
// entries does not matter, as the groups are sorted later.
struct LevelCountsHash {
    std::size_t operator()(const LevelCounts& counts) const {
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the counts
        for (const std::uint32_t count : counts) hash = (hash ^ count) * 1099511628211ull;
        return static_cast<std::size_t>(hash);
    }
};

using GroupWeights = std::unordered_map<LevelCounts, std::uint64_t, LevelCountsHash>;

}  // namespace

std::optional<PayMixture> strategyMixture(const PreparedGame& game, const PayAmounts& pays, std::uint32_t coins,
                                          const HoldPolicy& policy, WorkerPool& pool, std::stop_token stop) {
    ZARVIK_EXPECT(coins >= 1 && coins <= maxCoins);
    // Ranks that pay the same share one level. Pays of 0, 5, 5 and 10 give the levels 0, 5, 10 and
    // levelOfRank 0, 1, 1, 2; the search always finds an exact match because each pay is itself
    // among the levels.
    std::vector<std::uint64_t> levels(pays.begin(), pays.end());
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    std::array<std::uint32_t, handRankCount> levelOfRank{};
    for (std::uint32_t r = 0; r < handRankCount; ++r) {
        levelOfRank[r] = static_cast<std::uint32_t>(std::lower_bound(levels.begin(), levels.end(), pays[r]) - levels.begin());
    }

    const HoldValues holds(game, pays);
    const std::vector<WeightedDeal> deals = canonicalDeals(game.deckSize());
    // One map per worker, indexed by the visit's worker number, so the threads add up weights
    // without a lock.
    std::vector<GroupWeights> perWorker(pool.threads());
    forEveryDeal(holds, deals, pool, stop, [&](const DealVisit& v) {
        const HoldMask hold = policy.holdOf(holds, v);
        const RankCounts ranks = holds.rankCountsOf(v.subsets, hold);
        LevelCounts counts{};
        // Added rather than assigned, since several ranks can map to one level. Slots past the
        // last level stay zero and so never tell two groups apart.
        for (std::uint32_t r = 0; r < handRankCount; ++r) counts[levelOfRank[r]] += static_cast<std::uint32_t>(ranks[r]);
        perWorker[v.worker][counts] += v.deal.weight;
    });
    // A stopped loop may have skipped deals, so its partial weights are dropped before anything is
    // merged.
    if (stop.stop_requested()) return std::nullopt;

    // Merged in key order, so that the groups come out the same for any thread count.
    std::map<LevelCounts, std::uint64_t> merged;
    for (const GroupWeights& groups : perWorker) {
        for (const auto& [counts, weight] : groups) merged[counts] += weight;
    }
    // A level counts as reached when at least one group has a draw on it. The same flags then
    // filter both the pays and each group's counts, which keeps their indexes in step: levels 0,
    // 5, 10 with 5 never drawn leave pays 0, 10, and counts 40, 0, 7 become 40, 7.
    std::vector<bool> reached(levels.size(), false);
    for (const auto& [counts, weight] : merged) {
        for (std::size_t j = 0; j < levels.size(); ++j) reached[j] = reached[j] || counts[j] != 0;
    }
    PayMixture mixture;
    mixture.coinsPerBet = coins;
    for (std::size_t j = 0; j < levels.size(); ++j) {
        if (reached[j]) mixture.pays.push_back(levels[j]);
    }
    mixture.groups.reserve(merged.size());
    for (const auto& [counts, weight] : merged) {
        DrawGroup group{weight, {}};
        for (std::size_t j = 0; j < levels.size(); ++j) {
            if (reached[j]) group.counts.push_back(counts[j]);
        }
        mixture.groups.push_back(std::move(group));
    }
    return mixture;
}

}  // namespace zarvik::strategy
