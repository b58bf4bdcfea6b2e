// The exact score of a chart over every deal: its return, perfect play's, what each line plays and is worth, and the exceptions.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "strategy/canonical_deals.h"
#include "strategy/chart_matcher.h"
#include "strategy/hold_order.h"
#include "strategy/hold_values.h"
#include "strategy/pattern_catalog.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

// A deal, in ascending card order, where the chart's hold pays strictly less than the best.
struct ChartException {
    DealCards cards;
    std::uint32_t weight = 0;  // how many deals are this one or a suit renaming of it
    HoldMask chartHold = 0;    // over `cards`
    HoldMask bestHold = 0;
    HoldValue chartValue;
    HoldValue bestValue;
    std::uint32_t line = 0;    // the chart's line that plays the deal

    double loss() const { return bestValue.expectedPay() - chartValue.expectedPay(); }  // coins
    double cost() const { return loss() * weight; }
};

// Per line, in parts of the bet per game: weighted by how many deals play it.
struct LineScore {
    double share = 0;          // of all deals, those that play it
    double forgetting = 0;     // what the chart returns less if the line is forgotten
    double loss = 0;           // what perfect play returns more on the deals it plays
    std::uint32_t sections = 0;  // a bit per section whose deals play it
};

struct ChartScore {
    double chartReturn = 0;    // per coin bet, playing the chart
    double perfectReturn = 0;  // per coin bet, playing the best hold
    std::vector<LineScore> lines;
    std::vector<std::uint32_t> entrySections;  // by entry, counted over the lines in order: where it is played
    std::uint64_t drawFiveWeight = 0;          // deals that match no line
    std::vector<ChartException> exceptions;    // costliest first
};

// The lines a deal's holds are on, by mask over the deal's cards in ascending order, from
// the catalog's numbers of its subsets: the first line each matches and the second.
struct HoldLines {
    std::array<std::uint32_t, holdCount> first{};
    std::array<std::uint32_t, holdCount> second{};
    std::array<std::uint32_t, holdCount> entry{};
};
HoldLines holdLinesOf(const ChartMatcher& matcher, const PatternCatalog& catalog, const DealCards& deal,
                      const DealSubsets& subsets);

// Every canonical deal valued exactly and played both ways; integer sums, so the same
// figures on any number of threads. `lineCount` lines. Nothing when stopped.
std::optional<ChartScore> scoreChart(const HoldValues& holds, const PatternCatalog& catalog, const ChartMatcher& matcher,
                                     std::uint32_t lineCount, const std::vector<WeightedDeal>& deals, std::uint32_t coins,
                                     WorkerPool& pool, std::stop_token stop);

}  // namespace zarvik::strategy
