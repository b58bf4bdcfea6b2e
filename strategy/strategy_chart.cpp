// Strategy charts for players in four tiers: named lines of hold patterns, made for any pay table and scored exactly.
#include "strategy/strategy_chart.h"

#include <algorithm>

#include "engine/expect.h"
#include "engine/machines.h"
#include "strategy/canonical_deals.h"
#include "strategy/chart_categories.h"
#include "strategy/chart_rule.h"
#include "strategy/chart_sections.h"
#include "strategy/deal_loop.h"
#include "strategy/deal_order.h"
#include "strategy/line_names.h"
#include "strategy/pattern_names.h"
#include "strategy/tier_search.h"

namespace zarvik::strategy {

// Puts a chart together from its lines: scored, named, shared out and indexed.
class ChartBuilder {
public:
    // A line on its way into a chart. Its position in the vector is its number in the matcher, the
    // score and the names alike, so lines may only be removed together with a new scoring.
    struct Line {
        std::string name;  // empty: named here from its category or its patterns
        std::vector<ChartEntry> entries;
        // Set, it keeps dropUnplayed from thinning the entries, and playedWords later answers with
        // the line's summary instead of its entries.
        bool wholeCategory = false;
        std::optional<CategoryId> category;
    };

    // Lines that no deal plays, and listed entries no deal plays, are left out of a chart
    // that is named here: they change no play.
    static std::optional<StrategyChart> finish(ChartTier tier, const HoldValues& holds,
                                               std::shared_ptr<const PatternCatalog> catalog,
                                               const ChartCategories* categories, const std::vector<WeightedDeal>& deals,
                                               std::uint32_t coins, std::vector<Line> lines, WorkerPool& pool,
                                               std::stop_token stop) {
        // Sorting has to come before the matcher is built: the matcher and the score number
        // entries in one run over all lines, and the chart copies the entries in this same order.
        // Given lines are sorted too, so a caller may get entries back in another order than it
        // passed them.
        for (Line& line : lines) std::sort(line.entries.begin(), line.entries.end(), listedBefore);
        const std::uint32_t variation = holds.game().variation();
        std::shared_ptr<const ChartMatcher> matcher;
        std::optional<ChartScore> score;
        std::vector<std::string> names;
        // Every pass rebuilds the matcher and the score for the lines as they now stand, so on
        // leaving the loop all three agree. It ends because a repeated pass has always lost at
        // least one entry or line: dropUnplayed returns true only if it removed something, and a
        // clash removes its second line.
        while (true) {
            matcher = std::make_shared<ChartMatcher>(*catalog, entriesOf(lines));
            score = scoreChart(holds, *catalog, *matcher, static_cast<std::uint32_t>(lines.size()), deals, coins, pool, stop);
            if (!score) return std::nullopt;
            // Without categories the lines are the caller's: one scoring is enough, nothing is
            // dropped and the given names stay.
            if (categories == nullptr) break;
            // Runs before the naming, because the names are made from the entries and sections
            // that remain. After a drop the matcher and score still count the removed entries,
            // hence the new pass.
            if (dropUnplayed(lines, *score)) continue;
            std::vector<LineToName> toName;
            for (std::uint32_t l = 0; l < lines.size(); ++l) {
                toName.push_back(LineToName{lines[l].category, lines[l].entries, score->lines[l].sections});
            }
            LineNames named = nameLines(toName, *categories, *catalog, variation);
            if (named.clashes.empty()) {
                names = std::move(named.names);
                break;
            }
            // Two lines the words cannot tell apart: the later one goes, and the chart is
            // scored again. The search resolves clashes first, so this is rare.
            std::vector<bool> drop(lines.size(), false);
            // All second lines of the clashing pairs go in one pass, even where the first line of
            // a pair is itself the second of another.
            for (const auto& [first, second] : named.clashes) drop[second] = true;
            std::vector<Line> kept;
            for (std::uint32_t l = 0; l < lines.size(); ++l) {
                if (!drop[l]) kept.push_back(std::move(lines[l]));
            }
            lines = std::move(kept);
        }

        StrategyChart chart;
        chart.tier_ = tier;
        chart.variation_ = variation;
        chart.coins_ = coins;
        chart.pays_ = holds.pays();
        // Moved only now that scoring and naming no longer need it. The chart keeps its share of
        // the catalog, which lineOf searches long after the build.
        chart.catalog_ = std::move(catalog);
        chart.matcher_ = std::move(matcher);
        chart.chartReturn_ = score->chartReturn;
        chart.perfectReturn_ = score->perfectReturn;
        chart.exceptions_ = std::move(score->exceptions);
        // What the chart loses against perfect play. It is 0 for a chart that loses nothing, and
        // the lines' loss shares are then set to 0 instead of dividing by it.
        const double totalLoss = score->perfectReturn - score->chartReturn;
        // Start of the current line's entries in the score's single run over all lines. With lines
        // of 2 and 3 entries, the second line takes slots 2 to 4.
        std::uint32_t entry = 0;
        for (std::uint32_t l = 0; l < lines.size(); ++l) {
            ChartLine line;
            line.name = categories != nullptr ? names[l] : lines[l].name;
            line.wholeCategory = lines[l].wholeCategory;
            line.entries = lines[l].entries;
            for (const ChartEntry& e : line.entries) line.patterns.push_back(e.pattern);
            const LineScore& s = score->lines[l];
            // Bit n of the mask stands for section n: a mask of binary 101 lists the line under
            // sections 0 and 2.
            for (std::uint32_t section = 0; section < sectionCount(variation); ++section) {
                if (((s.sections >> section) & 1u) != 0) line.sections.push_back(section);
            }
            line.share = s.share;
            // Scaled from one coin and one game: a forgetting of 0.0002 at 5 coins gives 0.0002 *
            // 5 * 1000 = 1.
            line.costPer1000Games = s.forgetting * coins * 1000;
            line.lossShare = totalLoss > 0 ? s.loss / totalLoss : 0;
            chart.entrySections_.emplace_back(score->entrySections.begin() + entry,
                                              score->entrySections.begin() + entry + line.entries.size());
            entry += static_cast<std::uint32_t>(line.entries.size());
            chart.lines_.push_back(std::move(line));
        }
        // One printed section is added per section number, even if no line is played there, so
        // that sections_ can be indexed by that number. A line appears in each section where it is
        // played, in chart order.
        for (std::uint32_t section = 0; section < sectionCount(variation); ++section) {
            ChartSection printed{sectionName(variation, section), {}};
            for (std::uint32_t l = 0; l < chart.lines_.size(); ++l) {
                const auto& in = chart.lines_[l].sections;
                if (std::find(in.begin(), in.end(), section) != in.end()) printed.lines.push_back(l);
            }
            chart.sections_.push_back(std::move(printed));
        }
        return chart;
    }

private:
    // Copies the entries, since the lines still need theirs for naming and for the finished chart.
    static std::vector<std::vector<ChartEntry>> entriesOf(const std::vector<Line>& lines) {
        std::vector<std::vector<ChartEntry>> entries;
        for (const Line& line : lines) entries.push_back(line.entries);
        return entries;
    }

    // Leaves out what no deal plays; true when it left anything out.
    static bool dropUnplayed(std::vector<Line>& lines, const ChartScore& score) {
        // The score's entry numbers refer to the lines as they were before this call, so the
        // running count goes by the old sizes, not by what is kept.
        bool dropped = false;
        std::vector<Line> kept;
        std::uint32_t entry = 0;
        for (std::uint32_t l = 0; l < lines.size(); ++l) {
            Line& line = lines[l];
            const std::uint32_t first = entry;
            // Advanced before a line can be skipped: a dropped line of 3 entries still takes up 3
            // slots, and without this the lines after it would read the wrong ones.
            entry += static_cast<std::uint32_t>(line.entries.size());
            if (score.lines[l].sections == 0) {
                dropped = true;
                continue;
            }
            // A line that stands for a whole category keeps its unplayed entries too; with some
            // removed it would no longer be the whole category.
            if (!line.wholeCategory) {
                std::vector<ChartEntry> played;
                for (std::uint32_t i = 0; i < line.entries.size(); ++i) {
                    if (score.entrySections[first + i] != 0) played.push_back(line.entries[i]);
                }
                // Compares with the old count, so it must come before the entries are replaced.
                dropped = dropped || played.size() != line.entries.size();
                line.entries = std::move(played);
            }
            kept.push_back(std::move(line));
        }
        lines = std::move(kept);
        return dropped;
    }
};

std::uint32_t StrategyChart::sectionOf(const std::array<CardCode, handSize>& cards) const {
    // The namespace is spelled out because the member's own name hides the free function here;
    // patternOf below does the same.
    return strategy::sectionOf(variation_, cards);
}

// The section matters only for lines that list their entries; a whole category gets the same
// summary in every section. A line number past the end throws from at().
std::vector<std::string> StrategyChart::playedWords(std::uint32_t line, std::uint32_t section) const {
    const ChartLine& played = lines_.at(line);
    if (played.wholeCategory) return {summary(line)};
    std::vector<ChartEntry> entries;
    for (const std::uint32_t i : entriesPlayedIn(line, section)) entries.push_back(played.entries[i]);
    return entryItems(entries, variation_);
}

// Gives positions within the line's own entries, ascending, and an empty list if the section plays
// none. The section must be below 32, the width of a mask.
std::vector<std::uint32_t> StrategyChart::entriesPlayedIn(std::uint32_t line, std::uint32_t section) const {
    std::vector<std::uint32_t> played;
    const std::vector<std::uint32_t>& sections = entrySections_.at(line);
    for (std::uint32_t i = 0; i < sections.size(); ++i) {
        if (((sections[i] >> section) & 1u) != 0) played.push_back(i);
    }
    return played;
}

std::optional<std::uint32_t> StrategyChart::numberInSection(std::uint32_t line, std::uint32_t section) const {
    if (section >= sections_.size()) return std::nullopt;
    const std::vector<std::uint32_t>& printed = sections_[section].lines;
    const auto at = std::find(printed.begin(), printed.end(), line);
    if (at == printed.end()) return std::nullopt;
    return static_cast<std::uint32_t>(at - printed.begin()) + 1;
}

std::optional<std::string> StrategyChart::lineNamedWhole(std::uint32_t line, std::uint32_t section) const {
    const auto number = numberInSection(line, section);
    // A number also shows that the section exists and the line is printed in it, so both can be
    // indexed unchecked below.
    if (!number) return std::nullopt;
    return namedLine(sections_[section].name, *number, lines_[line].name);
}

HoldPattern StrategyChart::patternOf(const std::array<CardCode, handSize>& cards, HoldMask kept) const {
    return strategy::patternOf(variation_, cards, kept);
}

// Looks for the first entry that takes the pattern without conditions. Entries with conditions are
// passed over, since a pattern alone cannot show whether they are met; with the cards at hand,
// lineOf lets the matcher decide.
std::optional<ChartPlace> StrategyChart::placeOf(const HoldPattern& pattern) const {
    for (std::uint32_t l = 0; l < lines_.size(); ++l) {
        const std::vector<ChartEntry>& entries = lines_[l].entries;
        for (std::uint32_t i = 0; i < entries.size(); ++i) {
            if (entries[i].pattern == pattern && entries[i].conditions.empty()) return ChartPlace{l, i};
        }
    }
    return std::nullopt;
}

std::optional<ChartPlace> StrategyChart::lineOf(const std::array<CardCode, handSize>& cards, HoldMask kept) const {
    const HeldCards held = heldCardsOf(variation_, cards, kept);
    const auto id = catalog_->find(held.pattern);
    if (!id) return std::nullopt;
    // The declared return type makes the callback hand out a reference to the held cards; left to
    // deduction it would copy them on each call.
    const auto found = matcher_->match(*id, [&]() -> const HeldCards& { return held; });
    // Must be checked before the sum below, which uses the line number to index lines_.
    if (found.first == offTheChart) return std::nullopt;
    std::uint32_t before = 0;
    for (std::uint32_t l = 0; l < found.first; ++l) before += static_cast<std::uint32_t>(lines_[l].entries.size());
    return ChartPlace{found.first, found.entry - before};
}

// Values, squares and the returned play use masks over the cards in the player's order, while the
// choice is made on masks over the sorted cards. DealOrder translates between the two, and mixing
// them would silently pick other cards.
ChartPlay StrategyChart::playOf(const std::array<CardCode, handSize>& cards,
                                const std::array<HoldValue, holdCount>& values, const PaySquareSums& squares) const {
    // The rule on the cards sorted by code, as the exact scoring played every deal.
    const DealOrder order(cards);
    ChartPlay play;
    std::array<std::uint32_t, holdCount> lineOfHold{};
    for (HoldMask sortedMask = 0; sortedMask < holdCount; ++sortedMask) {
        const HoldMask kept = order.toPlayer(sortedMask);
        play.placeOfHold[kept] = lineOf(cards, kept);
        lineOfHold[sortedMask] = play.placeOfHold[kept] ? play.placeOfHold[kept]->line : offTheChart;
    }
    const auto sortedValues = order.bySortedMask(values);
    const SortedPaySquareSums sortedSquares(order, squares);
    const ChartChoice choice = chartChoice(lineOfHold, sortedValues, sortedSquares);
    play.hold = order.toPlayer(choice.hold);
    if (choice.line != offTheChart) play.place = play.placeOfHold[play.hold];
    // Only expected pay is compared, so a chart hold that ties with the best hold is no exception.
    play.exception = compareExpectedPay(values[play.hold], values[order.toPlayer(bestHold(sortedValues, sortedSquares))]) < 0;
    if (play.place) {
        // A hold on no line that pays exactly as much as the played one is shown at the played
        // hold's place. This comes after the choice, so it cannot affect it, and holds with a
        // place of their own keep it.
        for (HoldMask kept = 0; kept < holdCount; ++kept) {
            if (!play.placeOfHold[kept] && compareExpectedPay(values[kept], values[play.hold]) == 0) play.placeOfHold[kept] = play.place;
        }
    }
    return play;
}

ChartPlay StrategyChart::playOf(const HoldValues& holds, const std::array<CardCode, handSize>& cards) const {
    // Values of another variation would not fit this chart's patterns and matcher.
    ZARVIK_EXPECT(holds.game().variation() == variation_);
    const DealOrder order(cards);
    const DealSubsets subsets = holds.subsetsOf(order.sorted());
    const auto sortedValues = holds.valuesOf(subsets);
    std::array<HoldValue, holdCount> values{};
    // The table's values come by sorted mask and are turned back to the player's masks, which the
    // other playOf expects; the squares get the same translation from their wrapper.
    for (HoldMask kept = 0; kept < holdCount; ++kept) values[kept] = sortedValues[order.toSorted(kept)];
    return playOf(cards, values, PlayerPaySquareSums(order, TablePaySquareSums(holds, subsets)));
}

// The short way for sorted cards: just the hold, without places or exception. The returned mask
// counts the sorted cards, so a caller with a player's order must translate it. The subsets must
// come from this deal, and the holds from the chart's variation, which is not checked here.
HoldMask StrategyChart::holdFor(const HoldValues& holds, const DealCards& sorted, const DealSubsets& subsets) const {
    const HoldLines lines = holdLinesOf(*matcher_, *catalog_, sorted, subsets);
    return chartChoice(lines.first, holds.valuesOf(subsets), TablePaySquareSums(holds, subsets)).hold;
}

std::optional<StrategyChart> makeStrategyChart(const PreparedGame& game, const PayAmounts& pays, std::uint32_t coins,
                                               ChartTier tier, WorkerPool& pool, std::stop_token stop) {
    ZARVIK_EXPECT(coins >= 1 && coins <= maxCoins);
    const HoldValues holds(game, pays);
    auto catalog = std::make_shared<const PatternCatalog>(game);
    const std::vector<WeightedDeal> deals = canonicalDeals(game.deckSize());
    std::vector<std::uint8_t> held(catalog->size(), 0);  // bytes: each worker writes its own deals' patterns
    // One array per worker, so threads mark patterns without locking.
    std::vector<std::vector<std::uint8_t>> heldBy(pool.threads(), held);
    const bool done = forEveryDeal(holds, deals, pool, stop, [&](const DealVisit& v) {
        for (const PatternId id : catalog->patternsOf(v.deal.cards, v.subsets)) heldBy[v.worker][id] = 1;
    });
    if (!done) return std::nullopt;
    std::vector<bool> occurs(catalog->size(), false);
    for (const auto& byWorker : heldBy) {
        // The catalog's size must stay within 65535: a larger count is out of reach for the 16-bit
        // id, which would wrap to 0 and never end the loop.
        for (PatternId id = 0; id < catalog->size(); ++id) occurs[id] = occurs[id] || byWorker[id] != 0;
    }
    // Frees the workers' arrays before the search starts.
    heldBy.clear();
    const PatternNames names(game.scorer, pays);
    const ChartCategories categories(*catalog, names, occurs);
    auto draft = searchTierLines(holds, *catalog, categories, deals, tier, coins, pool, stop);
    if (!draft) return std::nullopt;
    std::vector<ChartBuilder::Line> lines;
    for (DraftLine& d : *draft) {
        ChartBuilder::Line line;
        line.category = d.category;
        line.wholeCategory = d.category.has_value();
        if (d.category) {
            // A category brings in all its patterns without conditions, also those that no deal
            // holds.
            for (const PatternId p : categories[*d.category].patterns) line.entries.push_back(ChartEntry{catalog->pattern(p), {}});
        } else {
            line.entries = std::move(d.entries);
        }
        lines.push_back(std::move(line));
    }
    // The lines go in without names; passing the categories is what makes finish name them and
    // drop the unplayed ones.
    return ChartBuilder::finish(tier, holds, std::move(catalog), &categories, deals, coins, std::move(lines), pool, stop);
}

std::optional<StrategyChart> makeStrategyChart(const PreparedGame& game, const PayAmounts& pays, std::uint32_t coins,
                                               WorkerPool& pool, std::stop_token stop) {
    return makeStrategyChart(game, pays, coins, ChartTier::Basic, pool, stop);
}

std::optional<StrategyChart> scoreStrategyChart(const PreparedGame& game, const PayAmounts& pays, std::uint32_t coins,
                                                std::vector<GivenLine> given, WorkerPool& pool, std::stop_token stop) {
    ZARVIK_EXPECT(coins >= 1 && coins <= maxCoins);
    const HoldValues holds(game, pays);
    std::vector<ChartBuilder::Line> lines;
    // The category stays empty, as finish reads it only when it names lines itself.
    for (GivenLine& g : given) lines.push_back(ChartBuilder::Line{std::move(g.name), std::move(g.entries), g.wholeCategory, {}});
    // The null categories keep the given names and lines as they are. No search takes place, so
    // the Basic tier is only the label the chart carries.
    return ChartBuilder::finish(ChartTier::Basic, holds, std::make_shared<const PatternCatalog>(game), nullptr,
                                canonicalDeals(game.deckSize()), coins, std::move(lines), pool, stop);
}

}  // namespace zarvik::strategy
