// The exact score of a chart over every deal: its return, perfect play's, its plays and its exceptions.
#include "strategy/chart_scoring.h"

#include <algorithm>

#include "strategy/combinations.h"
#include "strategy/hold_order.h"

namespace zarvik::strategy {

namespace {

constexpr std::uint32_t chunkCount = 1024;

struct alignas(64) Totals {  // one worker's
    std::array<__int128, handSize + 1> chartPay{};    // weight times pay sum, by cards kept
    std::array<__int128, handSize + 1> perfectPay{};
    std::vector<std::uint64_t> playedWeight;
    std::vector<bool> outranksLineMate;
    std::vector<bool> occurs;
    std::vector<std::uint32_t> latestPlayOfHolder;
    std::uint64_t drawFiveWeight = 0;
};

long double returnOf(const std::array<__int128, handSize + 1>& pay, std::uint32_t deckSize, std::uint32_t coins) {
    long double total = 0;
    for (std::uint32_t k = 0; k <= handSize; ++k) {
        total += static_cast<long double>(pay[k]) / static_cast<long double>(choose(deckSize - handSize, handSize - k));
    }
    return total / static_cast<long double>(choose(deckSize, handSize)) / coins;
}

}  // namespace

HoldMask chartHoldOf(const std::array<PatternId, holdCount>& patterns, const std::vector<std::uint32_t>& placeOf,
                     const std::array<HoldValue, holdCount>& values, const PaySquareSums& squares) {
    std::uint32_t first = unlisted;
    std::uint32_t candidates = 0;
    for (HoldMask mask = 0; mask < holdCount; ++mask) {
        const std::uint32_t place = placeOf[patterns[mask]];
        if (place < first) {
            first = place;
            candidates = 0;
        }
        if (place == first && place != unlisted) candidates |= 1u << mask;
    }
    return candidates == 0 ? 0 : firstInPlayOrder(candidates, values, squares);
}

std::optional<ChartScore> scoreChart(const HoldValues& holds, const PatternCatalog& catalog,
                                     const std::vector<WeightedDeal>& deals, const std::vector<std::uint32_t>& placeOf,
                                     const std::vector<std::uint32_t>& lineOf, std::uint32_t coins, WorkerPool& pool,
                                     std::stop_token stop) {
    const std::size_t places = lineOf.size();
    std::vector<Totals> perWorker(pool.threads());
    for (Totals& totals : perWorker) {
        totals.playedWeight.assign(places, 0);
        totals.outranksLineMate.assign(places, false);
        totals.occurs.assign(catalog.size(), false);
        totals.latestPlayOfHolder.assign(catalog.size(), 0);
    }
    std::vector<std::vector<ChartException>> exceptions(chunkCount);
    pool.forEachChunk(chunkCount, [&](std::uint32_t chunk, std::uint32_t worker) {
        if (stop.stop_requested()) return;
        Totals& totals = perWorker[worker];
        const std::size_t last = deals.size() * (chunk + 1) / chunkCount;
        for (std::size_t i = deals.size() * chunk / chunkCount; i < last; ++i) {
            const WeightedDeal& deal = deals[i];
            const DealSubsets subsets = holds.subsetsOf(deal.cards);
            const auto values = holds.valuesOf(subsets);
            const TablePaySquareSums squares(holds, subsets);
            const auto patterns = catalog.patternsOf(deal.cards, subsets);
            const HoldMask best = bestHold(values, squares);
            const HoldMask played = chartHoldOf(patterns, placeOf, values, squares);
            for (const PatternId id : patterns) totals.occurs[id] = true;
            totals.perfectPay[holdSizes[best]] += static_cast<__int128>(deal.weight) * values[best].paySum;
            totals.chartPay[holdSizes[played]] += static_cast<__int128>(deal.weight) * values[played].paySum;
            const std::uint32_t place = placeOf[patterns[played]];
            if (place == unlisted) {
                totals.drawFiveWeight += deal.weight;
            } else {
                totals.playedWeight[place] += deal.weight;
                for (HoldMask mask = 0; mask < holdCount && !totals.outranksLineMate[place]; ++mask) {
                    const std::uint32_t other = placeOf[patterns[mask]];
                    if (other != unlisted && other != place && lineOf[other] == lineOf[place]) totals.outranksLineMate[place] = true;
                }
            }
            if (compareExpectedPay(values[played], values[best]) < 0) {
                exceptions[chunk].push_back(
                    ChartException{deal.cards, deal.weight, played, best, values[played], values[best]});
            }
        }
    });
    if (stop.stop_requested()) return std::nullopt;

    Totals& all = perWorker[0];
    for (std::size_t w = 1; w < perWorker.size(); ++w) {
        for (std::uint32_t k = 0; k <= handSize; ++k) {
            all.chartPay[k] += perWorker[w].chartPay[k];
            all.perfectPay[k] += perWorker[w].perfectPay[k];
        }
        for (std::size_t p = 0; p < places; ++p) {
            all.playedWeight[p] += perWorker[w].playedWeight[p];
            all.outranksLineMate[p] = all.outranksLineMate[p] || perWorker[w].outranksLineMate[p];
        }
        all.drawFiveWeight += perWorker[w].drawFiveWeight;
        for (std::size_t id = 0; id < all.occurs.size(); ++id) {
            all.occurs[id] = all.occurs[id] || perWorker[w].occurs[id];
            all.latestPlayOfHolder[id] = std::max(all.latestPlayOfHolder[id], perWorker[w].latestPlayOfHolder[id]);
        }
    }
    ChartScore score;
    const std::uint32_t deckSize = holds.game().deckSize();
    score.chartReturn = static_cast<double>(returnOf(all.chartPay, deckSize, coins));
    score.perfectReturn = static_cast<double>(returnOf(all.perfectPay, deckSize, coins));
    score.playedWeight = std::move(all.playedWeight);
    score.outranksLineMate = std::move(all.outranksLineMate);
    score.occurs = std::move(all.occurs);
    score.latestPlayOfHolder = std::move(all.latestPlayOfHolder);
    score.drawFiveWeight = all.drawFiveWeight;
    score.totalWeight = choose(deckSize, handSize);
    // In deal order, so that equal costs keep one order whichever thread found them.
    for (auto& found : exceptions) {
        score.exceptions.insert(score.exceptions.end(), found.begin(), found.end());
        found = {};
    }
    std::stable_sort(score.exceptions.begin(), score.exceptions.end(),
                     [](const ChartException& a, const ChartException& b) { return a.cost() > b.cost(); });
    return score;
}

}  // namespace zarvik::strategy
