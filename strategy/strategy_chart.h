// Strategy charts for players in four tiers: named lines of hold patterns, made for any pay table and scored exactly.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "strategy/chart_lines.h"
#include "strategy/chart_matcher.h"
#include "strategy/chart_scoring.h"
#include "strategy/chart_tiers.h"
#include "strategy/hold_order.h"
#include "strategy/hold_pattern.h"
#include "strategy/hold_values.h"
#include "strategy/pattern_catalog.h"
#include "strategy/prepared_game.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

// Where a hold stands in a chart: its line (0 first) and the entry of that line it matches.
struct ChartPlace {
    std::uint32_t line = 0;
    std::uint32_t position = 0;
    friend bool operator==(const ChartPlace&, const ChartPlace&) = default;
};

// What the chart plays on one deal.
struct ChartPlay {
    HoldMask hold = 0;                 // over the player's cards
    std::optional<ChartPlace> place;   // of the hold; none: no line matches, so draw five
    bool exception = false;            // the hold pays strictly less than the deal's best hold
    // Where each hold of the deal stands, by player mask: its own line, or, for a hold on no
    // line that pays exactly what `hold` pays, the play's place (four deuces and a kicker are
    // the play of four deuces). None: the hold is not on the chart.
    std::array<std::optional<ChartPlace>, holdCount> placeOfHold{};
};

// A section of the printed chart and the lines its deals play, in chart order.
struct ChartSection {
    std::string name;  // "Two deuces", "With the joker"; empty where the game has no wild cards
    std::vector<std::uint32_t> lines;
};

// A player reads the chart from the top (or the deal's section of it, which plays the
// same) and keeps the hold of the first line that the deal holds; of several holds on that
// line, the one paying most (ties as hold_order.h settles them); with none, draws five.
// Immutable once made: share it between threads freely.
class StrategyChart {
public:
    ChartTier tier() const { return tier_; }
    std::uint32_t variation() const { return variation_; }
    std::uint32_t coins() const { return coins_; }
    const PayAmounts& pays() const { return pays_; }

    const std::vector<ChartLine>& lines() const { return lines_; }
    // Top to bottom; a game without wild cards has one, without a name.
    const std::vector<ChartSection>& sections() const { return sections_; }
    // The section of a deal, as an index into sections().
    std::uint32_t sectionOf(const std::array<CardCode, handSize>& cards) const;
    // The entries of a line that deals of a section play, by index into the line's entries.
    std::vector<std::uint32_t> entriesPlayedIn(std::uint32_t line, std::uint32_t section) const;
    // The line's number as a section prints it, from 1 within the section; none where the
    // section does not print the line, as no deal of it plays the line.
    std::optional<std::uint32_t> numberInSection(std::uint32_t line, std::uint32_t section) const;
    // "One deuce, line 3: 4 to a royal flush", or "line 7: 4 to a flush" in a game without
    // sections; none where the section does not print the line.
    std::optional<std::string> lineNamedWhole(std::uint32_t line, std::uint32_t section) const;

    double chartReturn() const { return chartReturn_; }      // per coin bet, following the chart
    double perfectReturn() const { return perfectReturn_; }  // per coin bet, playing the best hold
    // What following the chart instead of perfect play costs, in coins per 1,000 games.
    double costPer1000Games() const { return (perfectReturn_ - chartReturn_) * coins_ * 1000; }
    // Every deal (one per suit renaming) whose chart hold pays less than its best hold,
    // costliest first: the loss times how many deals are it or a renaming of it.
    const std::vector<ChartException>& exceptions() const { return exceptions_; }

    // The words a player reads after the line's name: "any 4 to a flush", or its patterns.
    std::string summary(std::uint32_t line) const { return lineWords(lines_.at(line), variation_); }
    // What the line plays in one section, an item per entry dealt there (two entries of a
    // pattern may read as one, see entryItems), high to low; a whole category is one item,
    // "any 4 to a flush". The printed chart says exactly these.
    std::vector<std::string> playedWords(std::uint32_t line, std::uint32_t section) const;
    // "A K Q J suited", "deuce + A K suited", "nothing": a pattern in this variation's words.
    std::string readable(const HoldPattern& pattern) const { return readableText(pattern, variation_); }

    // The pattern of a hold: cards in the player's order, bit i of `kept` keeps cards[i].
    HoldPattern patternOf(const std::array<CardCode, handSize>& cards, HoldMask kept) const;
    // The first line with an entry of the bare pattern that has no conditions.
    std::optional<ChartPlace> placeOf(const HoldPattern& pattern) const;
    // The line the hold plays: the first whose entry it matches, conditions read; none when
    // it is not on the chart, as a group kept with a kicker is unless a line names the kicker.
    std::optional<ChartPlace> lineOf(const std::array<CardCode, handSize>& cards, HoldMask kept) const;

    // The chart's play on a deal in the player's order, from the engine's values of its
    // holds by player mask and their square sums (asked for only to settle exact ties).
    ChartPlay playOf(const std::array<CardCode, handSize>& cards, const std::array<HoldValue, holdCount>& values,
                     const PaySquareSums& squares) const;
    // The same, valued from the tables; `holds` must be of this chart's game, at its pays or at
    // others such as a meter that has moved since the chart was made.
    ChartPlay playOf(const HoldValues& holds, const std::array<CardCode, handSize>& cards) const;
    // The hold the chart plays on a deal in ascending card order, whose subsets `holds`
    // numbered: for loops over every deal. The mask is over the sorted cards.
    HoldMask holdFor(const HoldValues& holds, const DealCards& sorted, const DealSubsets& subsets) const;

private:
    friend class ChartBuilder;
    StrategyChart() = default;

    ChartTier tier_ = ChartTier::Basic;
    std::uint32_t variation_ = 0;
    std::uint32_t coins_ = 0;
    PayAmounts pays_{};
    std::vector<ChartLine> lines_;
    std::vector<ChartSection> sections_;
    std::vector<std::vector<std::uint32_t>> entrySections_;  // by line and entry: a bit per section
    std::shared_ptr<const PatternCatalog> catalog_;
    std::shared_ptr<const ChartMatcher> matcher_;
    double chartReturn_ = 0;
    double perfectReturn_ = 0;
    std::vector<ChartException> exceptions_;
};

// Makes the tier's chart for a prepared game at any pays (a machine's row with or without
// a meter, or pays of one's own) with `coins` bet, on the pool's threads, then scores it
// exactly. The result is the same for every thread count. When `stop` is requested it
// returns nothing within a few milliseconds.
std::optional<StrategyChart> makeStrategyChart(const PreparedGame& game, const PayAmounts& pays, std::uint32_t coins,
                                               ChartTier tier, WorkerPool& pool, std::stop_token stop = {});
// The Basic tier's chart.
std::optional<StrategyChart> makeStrategyChart(const PreparedGame& game, const PayAmounts& pays, std::uint32_t coins,
                                               WorkerPool& pool, std::stop_token stop = {});

// A chart given line by line, such as one written by hand or read back from print: each
// line a name and its entries (whole category lines list every pattern). It is scored and
// its shares worked out; names are kept as given. Nothing when stopped.
struct GivenLine {
    std::string name;
    std::vector<ChartEntry> entries;
    bool wholeCategory = false;
};
std::optional<StrategyChart> scoreStrategyChart(const PreparedGame& game, const PayAmounts& pays, std::uint32_t coins,
                                                std::vector<GivenLine> lines, WorkerPool& pool, std::stop_token stop = {});

}  // namespace zarvik::strategy
