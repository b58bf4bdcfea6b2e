// The exact return of a variation under optimal play, over every possible deal.
#include "strategy/game_return.h"

#include <memory>
#include <vector>

#include "engine/expect.h"
#include "engine/machines.h"
#include "strategy/canonical_deals.h"
#include "strategy/combinations.h"
#include "strategy/deal_loop.h"
#include "strategy/hold_order.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

namespace {

// Sums over deals, split by how many cards the best hold keeps, since the holds of one
// size share their number of completions: the division then comes once, at the end. The
// final ranks are kept as signed deal weights on subset classes, the terms of the
// inclusion-exclusion that HoldValues::rankCountsOf would add up deal by deal.
class alignas(64) DealTotals {  // one worker's, kept off its neighbours' cache lines
public:
    explicit DealTotals(const SubsetCounts& subsets) {
        std::uint32_t offset = 0;
        for (std::uint32_t size = 0; size < handSize; ++size) {
            offsets_[size] = offset;
            offset += subsets.classCount(size);
        }
        classWeights_.assign(std::size_t{handSize + 1} * offset, 0);
        stride_ = offset;
    }

    void addDeal(std::uint32_t weight, const DealSubsets& classes, HoldMask best, std::int64_t paySum) {
        const std::uint32_t kept = holdSizes[best];
        weightedPay_[kept] += static_cast<__int128>(weight) * paySum;
        std::int32_t* weights = classWeights_.data() + std::size_t{kept} * stride_;
        const HoldMask discarded = ~best & (holdCount - 1);
        for (HoldMask extra = discarded;; extra = (extra - 1) & discarded) {
            const HoldMask mask = best | extra;
            const std::int32_t signedWeight = holdSizes[extra] % 2 == 0 ? std::int32_t(weight) : -std::int32_t(weight);
            if (mask == holdCount - 1) {
                wholeDealRanks_[kept][classes[mask]] += signedWeight;
            } else {
                weights[offsets_[holdSizes[mask]] + classes[mask]] += signedWeight;
            }
            if (extra == 0) break;
        }
    }

    __int128 weightedPay(std::uint32_t kept) const { return weightedPay_[kept]; }
    const std::array<std::int64_t, handRankCount>& wholeDealRanks(std::uint32_t kept) const { return wholeDealRanks_[kept]; }
    std::int32_t classWeight(std::uint32_t kept, std::uint32_t size, std::uint32_t classIndex) const {
        return classWeights_[std::size_t{kept} * stride_ + offsets_[size] + classIndex];
    }

private:
    std::array<__int128, handSize + 1> weightedPay_{};
    std::array<std::array<std::int64_t, handRankCount>, handSize + 1> wholeDealRanks_{};
    std::array<std::uint32_t, handSize> offsets_{};
    std::uint32_t stride_ = 0;
    // [kept][offsets_[size] + class]; at most 24 * 10 * 150891 in size, as a deal has at
    // most ten subsets of one class: 32 bits hold it and halve the cache it takes.
    std::vector<std::int32_t> classWeights_;
};

using RankSums = std::array<std::array<__int128, handRankCount>, handSize + 1>;  // [kept][rank]

constexpr std::uint32_t reductionChunks = 64;

// The deal weights times the final-rank counts of the best holds, by the cards they keep:
// every worker's class weights summed, a share of the classes to each chunk, on the pool.
// Integer sums, so the same whichever worker took which deals.
RankSums weightedRanks(const std::vector<const DealTotals*>& totals, const SubsetCounts& subsets, WorkerPool& pool) {
    std::vector<RankSums> perChunk(reductionChunks, RankSums{});
    pool.forEachChunk(reductionChunks, [&](std::uint32_t chunk, std::uint32_t) {
        RankSums& ranks = perChunk[chunk];
        for (std::uint32_t size = 0; size < handSize; ++size) {
            const std::uint32_t classes = subsets.classCount(size);
            const std::uint32_t last = classes * (chunk + 1) / reductionChunks;
            for (std::uint32_t c = classes * chunk / reductionChunks; c < last; ++c) {
                const CountRow& row = subsets.classRow(size, c);
                for (std::uint32_t kept = 0; kept <= handSize; ++kept) {
                    std::int64_t weight = 0;
                    for (const DealTotals* worker : totals) weight += worker->classWeight(kept, size, c);
                    if (weight == 0) continue;
                    for (std::uint32_t r = 0; r < handRankCount; ++r) ranks[kept][r] += static_cast<__int128>(weight) * row[r];
                }
            }
        }
    });
    RankSums all{};
    for (std::uint32_t kept = 0; kept <= handSize; ++kept) {
        for (const DealTotals* worker : totals) {
            for (std::uint32_t r = 0; r < handRankCount; ++r) all[kept][r] += worker->wholeDealRanks(kept)[r];
        }
        for (const RankSums& chunk : perChunk) {
            for (std::uint32_t r = 0; r < handRankCount; ++r) all[kept][r] += chunk[kept][r];
        }
    }
    return all;
}

}  // namespace

GameReturn computeReturn(const PreparedGame& game, std::uint32_t coins, std::uint32_t meter) {
    WorkerPool alone(1);
    return computeReturn(game, payAmounts(game.variation(), coins, meter), coins, alone);
}

GameReturn computeReturn(const PreparedGame& game, const PayAmounts& pays, std::uint32_t coins, WorkerPool& pool) {
    ZARVIK_EXPECT(coins >= 1 && coins <= maxCoins);
    const HoldValues holds(game, pays);
    // Each worker makes its own totals when it first has a deal, on its own thread.
    std::vector<std::unique_ptr<DealTotals>> perWorker(pool.threads());
    forEveryUnlistedDeal(holds, pool, [&](const UnlistedDealVisit& v) {
        std::unique_ptr<DealTotals>& totals = perWorker[v.worker];
        if (!totals) totals = std::make_unique<DealTotals>(game.subsets);
        const HoldMask best = bestHold(v.values, TablePaySquareSums(holds, v.subsets));
        totals->addDeal(v.deal.weight, v.subsets, best, v.values[best].paySum);
    });
    std::vector<const DealTotals*> workers;
    for (const std::unique_ptr<DealTotals>& totals : perWorker) {
        if (totals) workers.push_back(totals.get());
    }
    std::array<__int128, handSize + 1> weightedPay{};
    for (const DealTotals* worker : workers) {
        for (std::uint32_t k = 0; k <= handSize; ++k) weightedPay[k] += worker->weightedPay(k);
    }
    const RankSums ranks = weightedRanks(workers, game.subsets, pool);

    const std::uint32_t undealt = game.deckSize() - handSize;
    long double expectedPay = 0;
    std::array<long double, handRankCount> finalRanks{};
    for (std::uint32_t k = 0; k <= handSize; ++k) {
        const auto completions = static_cast<long double>(choose(undealt, handSize - k));
        expectedPay += static_cast<long double>(weightedPay[k]) / completions;
        for (std::uint32_t r = 0; r < handRankCount; ++r) finalRanks[r] += static_cast<long double>(ranks[k][r]) / completions;
    }
    const auto dealCount = static_cast<long double>(choose(game.deckSize(), handSize));
    // The second moment from the final ranks: each game's pay is its final rank's pay.
    long double meanSquare = 0;
    for (std::uint32_t r = 0; r < handRankCount; ++r) {
        const auto pay = static_cast<long double>(pays[r]) / coins;
        meanSquare += finalRanks[r] / dealCount * pay * pay;
    }
    const long double mean = expectedPay / dealCount / coins;
    GameReturn result;
    result.returnFraction = static_cast<double>(mean);
    result.variance = static_cast<double>(meanSquare - mean * mean);
    for (std::uint32_t r = 0; r < handRankCount; ++r) result.finalRanks[r] = static_cast<double>(finalRanks[r] / dealCount);
    return result;
}

}  // namespace zarvik::strategy
