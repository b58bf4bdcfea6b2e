// Strategy charts for players: named lines of hold patterns, made for any pay table and scored exactly.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "strategy/chart_lines.h"
#include "strategy/chart_scoring.h"
#include "strategy/hold_order.h"
#include "strategy/hold_pattern.h"
#include "strategy/hold_values.h"
#include "strategy/prepared_game.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

// Where a pattern stands in a chart: its line (0 first) and its position in that line.
struct ChartPlace {
    std::uint32_t line = 0;
    std::uint32_t position = 0;
    friend bool operator==(const ChartPlace&, const ChartPlace&) = default;
};

// What the chart plays on one deal.
struct ChartPlay {
    HoldMask hold = 0;                 // over the player's cards
    std::optional<ChartPlace> place;   // of the hold's pattern; none: no listed pattern, so draw five
    bool exception = false;            // the hold pays strictly less than the deal's best hold
};

// A player reads the chart from the top and keeps the first line's pattern that the deal
// holds, of several holds of that pattern the one paying most (ties as hold_order.h settles
// them); with none, draws five. Immutable once made: share it between threads freely.
class StrategyChart {
public:
    std::uint32_t variation() const { return variation_; }
    std::uint32_t coins() const { return coins_; }
    const PayAmounts& pays() const { return pays_; }

    const std::vector<ChartLine>& lines() const { return lines_; }
    double chartReturn() const { return chartReturn_; }      // per coin bet, following the chart
    double perfectReturn() const { return perfectReturn_; }  // per coin bet, playing the best hold
    // What following the chart instead of perfect play costs, in coins per 1,000 games.
    double costPer1000Games() const { return (perfectReturn_ - chartReturn_) * coins_ * 1000; }
    // Every deal (one per suit renaming) whose chart hold pays less than its best hold,
    // costliest first: the loss times how many deals are it or a renaming of it.
    const std::vector<ChartException>& exceptions() const { return exceptions_; }

    // A line for a printed card: every pattern readable, or a short account of a long line.
    std::string summary(std::uint32_t line) const;
    // "A K Q J suited", "deuce + A K suited", "nothing": a pattern in this variation's words.
    std::string readable(const HoldPattern& pattern) const { return readableText(pattern, variation_); }

    // The pattern of a hold: cards in the player's order, bit i of `kept` keeps cards[i].
    HoldPattern patternOf(const std::array<CardCode, handSize>& cards, HoldMask kept) const;
    std::optional<ChartPlace> placeOf(const HoldPattern& pattern) const;
    // The chart's play on a deal in the player's order, from the engine's values of its
    // holds by player mask and their square sums (asked for only to settle exact ties).
    ChartPlay playOf(const std::array<CardCode, handSize>& cards, const std::array<HoldValue, holdCount>& values,
                     const PaySquareSums& squares) const;
    // The same, valued from the tables; `holds` must be of this chart's game, at its pays or at
    // others such as a meter that has moved since the chart was made.
    ChartPlay playOf(const HoldValues& holds, const std::array<CardCode, handSize>& cards) const;

private:
    friend class ChartBuilder;
    StrategyChart() = default;

    std::uint32_t variation_ = 0;
    std::uint32_t coins_ = 0;
    PayAmounts pays_{};
    std::vector<ChartLine> lines_;
    std::vector<LineFacts> facts_;
    std::map<HoldPattern, ChartPlace> places_;
    double chartReturn_ = 0;
    double perfectReturn_ = 0;
    std::vector<ChartException> exceptions_;
};

// Makes the chart for a prepared game at any pays (a machine's row with or without a
// meter, or pays of one's own) with `coins` bet, on the pool's threads: the patterns are
// ordered by the exact values of every deal's holds, then grouped into at most 60 lines,
// then the chart is scored exactly. The result is the same for every thread count. About
// half a second on a few cores; when `stop` is requested it returns nothing within a few
// milliseconds.
std::optional<StrategyChart> makeStrategyChart(const PreparedGame& game, const PayAmounts& pays, std::uint32_t coins,
                                               WorkerPool& pool, std::stop_token stop = {});

// Scores a chart given line by line, such as one written by hand; each line's share is
// worked out, the names are kept as given. Nothing when stopped.
std::optional<StrategyChart> scoreStrategyChart(const PreparedGame& game, const PayAmounts& pays, std::uint32_t coins,
                                                std::vector<ChartLine> lines, WorkerPool& pool,
                                                std::stop_token stop = {});

}  // namespace zarvik::strategy
