// The exact score of a chart over every deal: its return, perfect play's, its plays and its exceptions.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "strategy/canonical_deals.h"
#include "strategy/hold_order.h"
#include "strategy/hold_values.h"
#include "strategy/pattern_catalog.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

inline constexpr std::uint32_t unlisted = ~0u;

// A deal, in ascending card order, where the chart's hold pays strictly less than the best.
struct ChartException {
    DealCards cards;
    std::uint32_t weight = 0;  // how many deals are this one or a suit renaming of it
    HoldMask chartHold = 0;    // over `cards`
    HoldMask bestHold = 0;
    HoldValue chartValue;
    HoldValue bestValue;

    double loss() const { return bestValue.expectedPay() - chartValue.expectedPay(); }  // coins
    double cost() const { return loss() * weight; }
};

struct ChartScore {
    double chartReturn = 0;    // per coin bet, playing the chart
    double perfectReturn = 0;  // per coin bet, playing the best hold
    // The weight of the deals whose play is each listed pattern, by its place in the chart,
    // and whether any of them also holds a later pattern of the same line.
    std::vector<std::uint64_t> playedWeight;
    std::vector<bool> outranksLineMate;
    std::vector<bool> occurs;          // by catalog pattern: whether any deal holds it
    // By unlisted catalog pattern: the latest place that a deal holding it plays, so that
    // listed after that place it would change no play (`unlisted` when none plays a place).
    std::vector<std::uint32_t> latestPlayOfHolder;
    std::uint64_t drawFiveWeight = 0;  // deals with no listed pattern
    std::uint64_t totalWeight = 0;
    std::vector<ChartException> exceptions;  // costliest first
};

// The chart's decision for one deal in ascending card order: of the holds whose pattern is
// listed first (placeOf: per catalog pattern, its place in the chart or `unlisted`), the
// one first in play order (see hold_order.h); no listed pattern draws five.
HoldMask chartHoldOf(const std::array<PatternId, holdCount>& patterns, const std::vector<std::uint32_t>& placeOf,
                     const std::array<HoldValue, holdCount>& values, const PaySquareSums& squares);

// Every canonical deal valued exactly and played both ways; integer sums, so the same
// figures on any number of threads. `lineOf` gives each place its line. Nothing when stopped.
std::optional<ChartScore> scoreChart(const HoldValues& holds, const PatternCatalog& catalog,
                                     const std::vector<WeightedDeal>& deals, const std::vector<std::uint32_t>& placeOf,
                                     const std::vector<std::uint32_t>& lineOf, std::uint32_t coins, WorkerPool& pool,
                                     std::stop_token stop);

}  // namespace zarvik::strategy
