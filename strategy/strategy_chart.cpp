// Strategy charts for players: named lines of hold patterns, made for any pay table and scored exactly.
#include "strategy/strategy_chart.h"

#include <map>

#include "engine/expect.h"
#include "engine/machines.h"
#include "strategy/canonical_deals.h"
#include "strategy/chart_search.h"
#include "strategy/deal_order.h"
#include "strategy/pattern_catalog.h"
#include "strategy/pattern_names.h"

namespace zarvik::strategy {

namespace {

constexpr std::uint32_t maxChartLines = 60;

}  // namespace

// Puts a chart together from its lines: scored, shared out and indexed.
class ChartBuilder {
public:
    static std::optional<StrategyChart> finish(const HoldValues& holds, const PatternCatalog& catalog,
                                               const std::vector<WeightedDeal>& deals, std::uint32_t coins,
                                               std::vector<ChartLine> lines, WorkerPool& pool, std::stop_token stop) {
        StrategyChart chart;
        chart.variation_ = holds.game().variation();
        chart.coins_ = coins;
        chart.pays_ = holds.pays();
        std::vector<std::uint32_t> placeOf(catalog.size(), unlisted);
        std::vector<std::uint32_t> lineOf;
        for (std::uint32_t l = 0; l < lines.size(); ++l) {
            for (std::uint32_t i = 0; i < lines[l].patterns.size(); ++i) {
                const HoldPattern& pattern = lines[l].patterns[i];
                chart.places_.try_emplace(pattern, ChartPlace{l, i});
                const auto id = catalog.find(pattern);
                // A pattern no hold can have takes no place; the first listing of one counts.
                if (!id || placeOf[*id] != unlisted) continue;
                placeOf[*id] = static_cast<std::uint32_t>(lineOf.size());
                lineOf.push_back(l);
            }
        }
        auto score = scoreChart(holds, catalog, deals, placeOf, lineOf, coins, pool, stop);
        if (!score) return std::nullopt;

        chart.facts_.assign(lines.size(), LineFacts{true, true});
        std::vector<std::uint64_t> lineWeight(lines.size(), 0);
        for (std::uint32_t place = 0; place < lineOf.size(); ++place) {
            lineWeight[lineOf[place]] += score->playedWeight[place];
            if (score->outranksLineMate[place]) chart.facts_[lineOf[place]].orderFree = false;
        }
        std::map<std::string, std::uint32_t> lineOfName;  // a name's line, when it has only one
        for (std::uint32_t l = 0; l < lines.size(); ++l) {
            lines[l].share = static_cast<double>(lineWeight[l]) / static_cast<double>(score->totalWeight);
            const auto [at, added] = lineOfName.try_emplace(lines[l].name, l);
            if (!added) chart.facts_[l].complete = chart.facts_[at->second].complete = false;
        }
        // A line is complete when every other pattern of its name and size could join it
        // without changing any play: each deal that holds one plays an earlier place.
        std::vector<std::uint32_t> lastPlace(lines.size(), 0);
        for (std::uint32_t place = 0; place < lineOf.size(); ++place) lastPlace[lineOf[place]] = place;
        const PatternNames names(holds.game().scorer, holds.pays());
        for (std::uint32_t id = 0; id < catalog.size(); ++id) {
            if (!score->occurs[id] || placeOf[id] != unlisted) continue;
            const HoldPattern& pattern = catalog.pattern(static_cast<PatternId>(id));
            const auto at = lineOfName.find(names.nameOf(pattern));
            if (at == lineOfName.end()) continue;
            const ChartLine& line = lines[at->second];
            const bool sameSize = !line.patterns.empty() && line.patterns.front().cardCount() == pattern.cardCount();
            if (sameSize && score->latestPlayOfHolder[id] > lastPlace[at->second]) chart.facts_[at->second].complete = false;
        }
        for (std::uint32_t l = 0; l < lines.size(); ++l) {
            for (const HoldPattern& pattern : lines[l].patterns) {
                if (pattern.cardCount() != lines[l].patterns.front().cardCount()) chart.facts_[l].complete = false;
            }
        }
        chart.lines_ = std::move(lines);
        chart.chartReturn_ = score->chartReturn;
        chart.perfectReturn_ = score->perfectReturn;
        chart.exceptions_ = std::move(score->exceptions);
        return chart;
    }
};

std::string StrategyChart::summary(std::uint32_t line) const {
    ZARVIK_EXPECT(line < lines_.size());
    return summariseLine(lines_[line], facts_[line], variation_);
}

HoldPattern StrategyChart::patternOf(const std::array<CardCode, handSize>& cards, HoldMask kept) const {
    return strategy::patternOf(variation_, cards, kept);
}

std::optional<ChartPlace> StrategyChart::placeOf(const HoldPattern& pattern) const {
    const auto at = places_.find(pattern);
    if (at == places_.end()) return std::nullopt;
    return at->second;
}

ChartPlay StrategyChart::playOf(const std::array<CardCode, handSize>& cards,
                                const std::array<HoldValue, holdCount>& values, const PaySquareSums& squares) const {
    // The rule on the cards sorted by code, as the exact scoring played every deal.
    const DealOrder order(cards);
    std::optional<ChartPlace> first;
    std::uint32_t candidates = 0;  // by sorted mask
    for (HoldMask kept = 0; kept < holdCount; ++kept) {
        const auto place = placeOf(patternOf(cards, kept));
        if (!place) continue;
        const bool earlier = !first || place->line < first->line || (place->line == first->line && place->position < first->position);
        if (earlier) {
            first = place;
            candidates = 0;
        }
        if (*place == *first) candidates |= 1u << order.toSorted(kept);
    }
    const auto sortedValues = order.bySortedMask(values);
    const SortedPaySquareSums sortedSquares(order, squares);
    ChartPlay play;
    if (first) {
        play.hold = order.toPlayer(firstInPlayOrder(candidates, sortedValues, sortedSquares));
        play.place = first;
    }
    play.exception = compareExpectedPay(values[play.hold], values[order.toPlayer(bestHold(sortedValues, sortedSquares))]) < 0;
    return play;
}

ChartPlay StrategyChart::playOf(const HoldValues& holds, const std::array<CardCode, handSize>& cards) const {
    ZARVIK_EXPECT(holds.game().variation() == variation_);
    const DealOrder order(cards);
    const DealSubsets subsets = holds.subsetsOf(order.sorted());
    const auto sortedValues = holds.valuesOf(subsets);
    std::array<HoldValue, holdCount> values{};
    for (HoldMask kept = 0; kept < holdCount; ++kept) values[kept] = sortedValues[order.toSorted(kept)];
    return playOf(cards, values, PlayerPaySquareSums(order, TablePaySquareSums(holds, subsets)));
}

std::optional<StrategyChart> makeStrategyChart(const PreparedGame& game, const PayAmounts& pays, std::uint32_t coins,
                                               WorkerPool& pool, std::stop_token stop) {
    ZARVIK_EXPECT(coins >= 1 && coins <= maxCoins);
    const HoldValues holds(game, pays);
    const PatternCatalog catalog(game);
    const PatternNames names(game.scorer, pays);
    std::map<std::string, std::uint32_t> nameNumbers;
    std::vector<std::uint32_t> nameOf(catalog.size());
    for (std::uint32_t id = 0; id < catalog.size(); ++id) {
        const auto [at, added] = nameNumbers.try_emplace(names.nameOf(catalog.pattern(static_cast<PatternId>(id))),
                                                         static_cast<std::uint32_t>(nameNumbers.size()));
        nameOf[id] = at->second;
    }
    const std::vector<WeightedDeal> deals = canonicalDeals(game.deckSize());
    const auto order = searchChartOrder(holds, catalog, deals, nameOf, ChartSearchLimits{maxChartLines}, pool, stop);
    if (!order) return std::nullopt;
    std::vector<HoldPattern> patterns;
    for (const PatternId id : *order) patterns.push_back(catalog.pattern(id));
    return ChartBuilder::finish(holds, catalog, deals, coins, groupIntoLines(patterns, names), pool, stop);
}

std::optional<StrategyChart> scoreStrategyChart(const PreparedGame& game, const PayAmounts& pays, std::uint32_t coins,
                                                std::vector<ChartLine> lines, WorkerPool& pool, std::stop_token stop) {
    ZARVIK_EXPECT(coins >= 1 && coins <= maxCoins);
    const HoldValues holds(game, pays);
    const PatternCatalog catalog(game);
    return ChartBuilder::finish(holds, catalog, canonicalDeals(game.deckSize()), coins, std::move(lines), pool, stop);
}

}  // namespace zarvik::strategy
