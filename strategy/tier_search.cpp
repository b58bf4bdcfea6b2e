// The search for a tier's lines: categories placed where they save most, then lines and patterns moved while a move saves more than it costs.
#include "strategy/tier_search.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>
#include <string>

#include "strategy/combinations.h"
#include "strategy/chart_search.h"
#include "strategy/line_names.h"
#include "strategy/line_search.h"

namespace zarvik::strategy {

namespace {

constexpr double unknown = std::numeric_limits<double>::infinity();
constexpr std::uint32_t maxRounds = 6;
// A move must save more than this part of the bet to be made: less is noise in floats.
constexpr double worthMoving = 1e-10;

// Values count items on the pool's workers, each on its own; results by item.
template <typename Result, typename Value>
std::vector<Result> valueAll(WorkerPool& pool, std::size_t count, Value value) {
    std::vector<Result> results(count);
    if (count == 0) return results;
    pool.forEachChunk(static_cast<std::uint32_t>(count),
                      [&](std::uint32_t item, std::uint32_t worker) { results[item] = value(item, worker); });
    return results;
}

class TierSearch {
public:
    TierSearch(LineSearch& search, const TierRules& rules, double unitsPerPart)
        : s_(search), rules_(rules), unitsPerPart_(unitsPerPart), price_(rules.linePrice * unitsPerPart),
          conditionPrice_(price_ * conditionLinePrice), eps_(worthMoving * unitsPerPart),
          bound_(search.categories().size(), unknown) {}

    // From a chart of patterns in order: a polish of it within the tier's lines.
    void run(const std::vector<PatternId>& order) {
        seedFromOrder(order);
        // A chart with lines to spare buys them cheaper: where lines run short, each must
        // be worth more to earn its room.
        if (s_.printedLines() * 4 < rules_.maxLines * 3) {
            price_ *= roomyLinePrice;
            conditionPrice_ *= roomyLinePrice;
        }
        cap_ = std::max(rules_.maxLines, s_.printedLines());
        improve();
        cap_ = rules_.maxLines;
        enforceCap();
        improve();
        enforceCap();
    }

    void run() {
        // First whole categories at the Beginner's price, with room for a line of every
        // paying hand until runs of them are merged; a tier that lists patterns then lists
        // them at its own price, from that frame.
        const double listPrice = price_;
        if (rules_.maxListed > 0) price_ = rulesOf(ChartTier::Beginner).linePrice * unitsPerPart_;
        listing_ = false;
        seedPayingHands();
        cap_ = rules_.maxLines + s_.printedLines();
        improve();
        compressPayingRuns();
        cap_ = rules_.maxLines;
        enforceCap();
        improve();
        if (rules_.maxListed > 0) {
            price_ = listPrice;
            listing_ = true;
            improve();
        }
        enforceCap();
        reconsider();
    }

private:
    bool stopped() const { return s_.stopToken().stop_requested(); }


    // Rounds of moves until none saves more than it costs.
    void improve() {
        insertCategories();
        bool revalued = false;
        for (std::uint32_t round = 0; round < maxRounds && !stopped(); ++round) {
            bool changed = improveLines();
            changed = improveSplits() || changed;
            if (rules_.maxListed > 0 && listing_) changed = improveAtoms() || changed;
            if (rules_.conditions) changed = improveConditions() || changed;
            changed = insertCategories() || changed;
            if (!changed && !revalued) {
                // Moves may have raised what some category saves: value them all afresh once.
                std::fill(bound_.begin(), bound_.end(), unknown);
                revalued = true;
                changed = insertCategories();
            }
            if (!changed) break;
        }
    }

    bool paying(CategoryId c) const { return s_.categories()[c].leastPay > 0; }

public:
    // Lines whose names the words cannot tell apart in some section: of the ways to part
    // them (the later one's patterns onto the earlier, the earlier's onto the later, both
    // into a category, one of them off the chart), the one that costs least, until no two
    // clash. What that costs, the moves then win back as they can; true where it parted any.
    bool resolveClashes(const PatternCatalog& catalog) {
        bool parted = false;
        while (!stopped()) {
            std::vector<LineToName> toName;
            for (const LineId line : s_.order()) {
                LineToName named{s_.category(line), {}, s_.sectionsOf(line)};
                for (const AtomId atom : s_.listed(line)) named.entries.push_back(s_.entryOf(atom));
                toName.push_back(std::move(named));
            }
            const LineNames names = nameLines(toName, s_.categories(), catalog, s_.variation());
            if (names.clashes.empty()) return parted;
            parted = true;
            const LineId first = s_.order()[names.clashes[0].first];
            const LineId second = s_.order()[names.clashes[0].second];
            const double before = s_.totalLoss();
            std::optional<std::pair<double, int>> best;
            for (int way = 0; way < 6; ++way) {
                auto saved = s_.snapshot();
                if (!part(first, second, way)) {
                    s_.restore(std::move(saved));
                    continue;
                }
                const double cost = s_.totalLoss() - before;
                if (!best || cost < best->first) best = std::pair{cost, way};
                s_.restore(std::move(saved));
            }
            if (!best) {
                s_.removeLine(second);  // cannot happen: taking a line off is always possible
            } else {
                part(first, second, best->second);
            }
        }
        return parted;
    }

    // Clashes parted, then the moves again, until the moves make none.
    void settleNames(const PatternCatalog& catalog) {
        for (std::uint32_t round = 0; round < 3 && resolveClashes(catalog); ++round) {
            improve();
            enforceCap();
        }
        resolveClashes(catalog);
    }

private:
    // Both lines into a category that holds the patterns of both, where the first stood: the
    // fewest-worded one (`plainest`) or the one holding fewest patterns besides.
    bool intoCategory(LineId first, LineId second, bool plainest) {
        std::vector<PatternId> patterns;
        for (const LineId line : {first, second}) {
            if (const auto c = s_.category(line)) {
                const auto& of = s_.categories()[*c].patterns;
                patterns.insert(patterns.end(), of.begin(), of.end());
            }
            for (const AtomId atom : s_.listed(line)) patterns.push_back(s_.patternOf(atom));
        }
        const ChartCategories& all = s_.categories();
        std::optional<CategoryId> best;
        auto better = [&](CategoryId a, CategoryId b) {
            const auto sizeA = all[a].patterns.size(), sizeB = all[b].patterns.size();
            if (plainest) return all[a].qualities < all[b].qualities || (all[a].qualities == all[b].qualities && sizeA < sizeB);
            return sizeA < sizeB || (sizeA == sizeB && all[a].qualities < all[b].qualities);
        };
        for (CategoryId c = 0; c < all.size(); ++c) {
            if (!std::all_of(patterns.begin(), patterns.end(), [&](PatternId p) { return all.contains(c, p); })) continue;
            if (!best || better(c, *best)) best = c;
        }
        if (!best) return false;
        const std::uint32_t at = indexOf(first);
        s_.removeLine(second);
        s_.removeLine(first);
        s_.insertCategory(*best, std::min(at, indexLimit()));
        return true;
    }

    // One way to part two clashing lines; false where that way cannot be taken.
    bool part(LineId first, LineId second, int way) {
        auto onto = [&](LineId from, LineId to) {
            if (s_.isCategory(from) || s_.isCategory(to) || s_.listed(from).size() + s_.listed(to).size() > rules_.maxListed ||
                s_.kindOf(s_.listed(from)[0]) != s_.kindOf(s_.listed(to)[0])) {
                return false;
            }
            for (const AtomId atom : std::vector<AtomId>(s_.listed(from))) {
                const auto at = std::find(s_.order().begin(), s_.order().end(), to);
                if (at == s_.order().end()) return false;
                s_.moveAtom(atom, std::nullopt, static_cast<std::uint32_t>(at - s_.order().begin()), std::nullopt);
            }
            return true;
        };
        switch (way) {
            case 0:
                return onto(second, first);
            case 1:
                return onto(first, second);
            case 2:
                return intoCategory(first, second, true);
            case 3:
                return intoCategory(first, second, false);
            case 4:
                s_.removeLine(second);
                return true;
            default:
                s_.removeLine(first);
                return true;
        }
    }

private:
    // Runs of patterns of one kind become lines: a short run a list, a long one the
    // category that holds it and nothing listed after it, with what is left over listed.
    void seedFromOrder(const std::vector<PatternId>& order) {
        const ChartCategories& all = s_.categories();
        std::vector<std::uint32_t> placeOf(s_.atomCount(), ~0u);
        for (std::uint32_t i = 0; i < order.size(); ++i) placeOf[order[i]] = i;
        auto atomsOf = [&](const std::vector<PatternId>& patterns) {
            std::vector<AtomId> atoms;
            for (const PatternId p : patterns) atoms.push_back(static_cast<AtomId>(p));
            return atoms;
        };
        auto listInChunks = [&](const std::vector<PatternId>& patterns) {
            for (std::size_t at = 0; at < patterns.size(); at += rules_.maxListed) {
                const std::vector<PatternId> chunk(patterns.begin() + static_cast<std::ptrdiff_t>(at),
                                                   patterns.begin() + static_cast<std::ptrdiff_t>(std::min(patterns.size(), at + rules_.maxListed)));
                s_.insertList(atomsOf(chunk), indexLimit());
            }
        };
        for (std::size_t start = 0; start < order.size() && !stopped();) {
            const std::uint32_t kind = s_.kindOfPattern(order[start]);
            std::size_t end = start + 1;
            while (end < order.size() && s_.kindOfPattern(order[end]) == kind) ++end;
            std::vector<PatternId> run(order.begin() + static_cast<std::ptrdiff_t>(start), order.begin() + static_cast<std::ptrdiff_t>(end));
            const std::uint32_t last = static_cast<std::uint32_t>(end - 1);
            start = end;
            if (s_.holdsNothing(static_cast<AtomId>(run[0]))) continue;  // the draw-five line stands already
            if (run.size() <= rules_.maxListed) {
                s_.insertList(atomsOf(run), indexLimit());
                continue;
            }
            // The category that holds most of the run and nothing placed after it, the
            // smallest of those.
            std::optional<CategoryId> best;
            std::size_t bestHeld = 0;
            for (CategoryId c = 0; c < all.size(); ++c) {
                const std::vector<PatternId>& patterns = all[c].patterns;
                if (std::any_of(patterns.begin(), patterns.end(), [&](PatternId p) { return placeOf[p] != ~0u && placeOf[p] > last; })) continue;
                const auto held = static_cast<std::size_t>(std::count_if(run.begin(), run.end(), [&](PatternId p) { return all.contains(c, p); }));
                const bool plainer = best && (all[c].qualities < all[*best].qualities ||
                                              (all[c].qualities == all[*best].qualities && patterns.size() < all[*best].patterns.size()));
                if (held > bestHeld || (held == bestHeld && plainer)) {
                    best = c;
                    bestHeld = held;
                }
            }
            std::vector<PatternId> leftOver;
            for (const PatternId p : run) {
                if (!best || !all.contains(*best, p)) leftOver.push_back(p);
            }
            listInChunks(leftOver);
            if (best && bestHeld > 0) s_.insertCategory(*best, indexLimit());
        }
    }

    // The hands that pay as they stand, each kind a line of its own in the order of its pay,
    // for each count of wild cards. Draws can then go between them, such as 4 to a royal
    // flush above a flush; lines that turn out to save too little go again later.
    void seedPayingHands() {
        const ChartCategories& all = s_.categories();
        std::vector<CategoryId> seeds;
        for (CategoryId c = 0; c < all.size(); ++c) {
            const ChartCategory& category = all[c];
            if (category.qualities == 0 && !category.fromARankUp && paying(c) && category.wilds != anyWilds) seeds.push_back(c);
        }
        std::stable_sort(seeds.begin(), seeds.end(), [&](CategoryId a, CategoryId b) {
            if (all[a].wilds != all[b].wilds) return all[a].wilds > all[b].wilds;
            return all[a].leastPay > all[b].leastPay;
        });
        for (const CategoryId c : seeds) {
            if (stopped()) return;
            s_.insertCategory(c, indexLimit());
            bound_[c] = -unknown;
        }
    }

    // A run of lines of paying hands with nothing between them reads as one: "Flush or
    // better". Each run is tried as that union and kept where it costs less than the
    // lines it saves.
    void compressPayingRuns() {
        const ChartCategories& all = s_.categories();
        for (bool merged = true; merged && !stopped();) {
            merged = false;
            const std::vector<LineId> order = s_.order();
            for (std::size_t start = 0; start < order.size() && !merged; ++start) {
                const auto first = s_.category(order[start]);
                if (!first || !paying(*first)) continue;
                std::size_t end = start + 1;
                std::uint64_t least = all[*first].leastPay;
                while (end < order.size()) {
                    const auto c = s_.category(order[end]);
                    if (!c || !paying(*c) || all[*c].wilds != all[*first].wilds) break;
                    least = std::min(least, all[*c].leastPay);
                    ++end;
                }
                if (end - start < 2) continue;
                std::optional<CategoryId> union_;
                for (CategoryId c = 0; c < all.size(); ++c) {
                    if (all[c].fromARankUp && all[c].wilds == all[*first].wilds && all[c].leastPay == least) union_ = c;
                }
                if (!union_) continue;
                const double before = s_.totalLoss();
                auto saved = s_.snapshot();
                for (std::size_t i = start; i < end; ++i) s_.removeLine(order[i]);
                s_.insertCategory(*union_, static_cast<std::uint32_t>(start));
                const double cost = s_.totalLoss() - before;
                if (cost < price_ * static_cast<double>(end - start - 1)) {
                    merged = true;
                } else {
                    s_.restore(std::move(saved));
                }
            }
        }
    }
    std::uint32_t indexLimit() const { return static_cast<std::uint32_t>(s_.order().size()) - 1; }  // before draw five

    std::vector<CategoryId> offTheChart() const {
        std::vector<bool> on(s_.categories().size(), false);
        for (const LineId line : s_.order()) {
            if (const auto c = s_.category(line)) on[*c] = true;
        }
        std::vector<CategoryId> off;
        for (CategoryId c = 0; c < on.size(); ++c) {
            if (!on[c]) off.push_back(c);
        }
        return off;
    }

    // A category that left the chart is valued afresh when next asked.
    void forgetLeavers() {
        std::vector<bool> on(s_.categories().size(), false);
        for (const LineId line : s_.order()) {
            if (const auto c = s_.category(line)) on[*c] = true;
        }
        for (CategoryId c = 0; c < on.size(); ++c) {
            if (!on[c] && bound_[c] == -unknown) bound_[c] = unknown;
        }
    }

    struct Insertion {
        CategoryId category = 0;
        std::uint32_t index = 0;
        double gain = -unknown;  // net of the lines it prints
        std::uint32_t printed = 0;
    };

    // The category that saves most where it saves most. Gains mostly fall as lines are
    // added, so the last value of each bounds it: only those that might still be best are
    // valued again.
    std::optional<Insertion> bestInsertion() {
        forgetLeavers();
        std::vector<CategoryId> candidates = offTheChart();
        std::stable_sort(candidates.begin(), candidates.end(), [&](CategoryId a, CategoryId b) { return bound_[a] > bound_[b]; });
        constexpr std::size_t batch = 32;  // never the thread count's: the result must not depend on it
        std::optional<Insertion> best;
        for (std::size_t from = 0; from < candidates.size() && !stopped(); from += batch) {
            if (best && bound_[candidates[from]] <= best->gain) break;
            const std::size_t count = std::min(batch, candidates.size() - from);
            const auto found = valueAll<Insertion>(s_.pool(), count, [&](std::size_t i, std::uint32_t worker) {
                const CategoryId c = candidates[from + i];
                const auto gains = s_.blockGains(std::nullopt, c, worker);
                // What it saves less the price of each line it prints, within the cap.
                Insertion at{c, 0, -unknown, 0};
                for (std::uint32_t j = 0; j <= indexLimit(); ++j) {
                    if (s_.printedLines() + gains.printed[j] > cap_) continue;
                    const double value = gains.gain[j] - price_ * gains.printed[j];
                    if (value > at.gain) at = Insertion{c, j, value, gains.printed[j]};
                }
                return at;
            });
            for (const Insertion& at : found) {
                bound_[at.category] = at.gain;
                if (!best || at.gain > best->gain) best = at;
            }
        }
        return best;
    }

    bool insertCategories() {
        bool inserted = false;
        while (!stopped() && s_.printedLines() < cap_) {
            const auto best = bestInsertion();
            if (!best || best->gain <= eps_) break;
            const LineId line = s_.insertCategory(best->category, best->index);
            bound_[best->category] = -unknown;
            inserted = true;
            if (s_.printedLines() > cap_) {
                s_.removeLine(line);
                break;
            }
            improveLines();
        }
        return inserted;
    }

    struct LineMove {
        LineId line = 0;
        std::uint32_t index = 0;  // in the order without the line; past the end takes it off
        double value = 0;         // the loss saved, and a line's price where it goes
    };

    std::optional<LineMove> bestLineMove(LineId line, std::uint32_t worker) const {
        const auto gains = s_.blockGains(line, std::nullopt, worker);
        const std::uint32_t here = static_cast<std::uint32_t>(std::find(s_.order().begin(), s_.order().end(), line) - s_.order().begin());
        const std::uint32_t printedNow = s_.printedOf(line);
        std::optional<LineMove> best;
        for (std::uint32_t j = 0; j + 1 < gains.gain.size(); ++j) {
            if (j == here || s_.printedLines() - printedNow + gains.printed[j] > cap_) continue;
            const double value = gains.gain[j] - price_ * (static_cast<double>(gains.printed[j]) - printedNow);
            if (value > eps_ && (!best || value > best->value)) best = LineMove{line, j, value};
        }
        const double off = gains.gain.back() + price_ * printedNow;
        if (off > eps_ && (!best || off > best->value)) best = LineMove{line, static_cast<std::uint32_t>(gains.gain.size() - 1), off};
        return best;
    }

    // Each line valued where it stands, then the best moves made, each valued again first.
    // Rounds of one kind of move: every candidate valued side by side on the pool, then the
    // moves made best first, each valued again just before, since a move made earlier may
    // have changed it. Stops after a round that makes none. `make` says whether it made one;
    // `unmoved` hears of each candidate that had no move at all.
    template <typename Move, typename Key, typename Candidates, typename Value, typename Make, typename Unmoved>
    bool inRounds(std::uint32_t rounds, Candidates candidates, Value value, Make make, Unmoved unmoved) {
        bool changed = false;
        for (std::uint32_t round = 0; round < rounds && !stopped(); ++round) {
            const std::vector<Key> keys = candidates();
            const auto valued = valueAll<std::optional<Move>>(s_.pool(), keys.size(),
                                                              [&](std::size_t i, std::uint32_t worker) { return value(keys[i], worker); });
            std::vector<Move> found;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (valued[i]) {
                    found.push_back(*valued[i]);
                } else {
                    unmoved(keys[i]);
                }
            }
            std::stable_sort(found.begin(), found.end(), [](const Move& a, const Move& b) { return a.value > b.value; });
            bool moved = false;
            for (const Move& candidate : found) {
                if (stopped()) break;
                if (make(candidate)) moved = changed = true;
            }
            if (!moved) break;
        }
        return changed;
    }

    bool onTheChart(LineId line) const { return std::find(s_.order().begin(), s_.order().end(), line) != s_.order().end(); }
    std::uint32_t indexOf(LineId line) const {
        return static_cast<std::uint32_t>(std::find(s_.order().begin(), s_.order().end(), line) - s_.order().begin());
    }

    // Each line valued where it stands, then the best moves made.
    bool improveLines() {
        return inRounds<LineMove, LineId>(
            maxRounds,
            [&] {
                std::vector<LineId> lines;
                for (const LineId line : s_.order()) {
                    if (line != s_.drawFiveLine()) lines.push_back(line);
                }
                return lines;
            },
            [&](LineId line, std::uint32_t worker) { return bestLineMove(line, worker); },
            [&](const LineMove& candidate) {
                if (!onTheChart(candidate.line)) return false;
                const auto again = bestLineMove(candidate.line, 0);
                if (!again) return false;
                s_.moveLine(again->line, again->index);
                return true;
            },
            [](LineId) {});
    }

    struct Split {
        LineId line = 0;
        CategoryId narrower = 0;
        std::uint32_t index = 0;  // where the line goes, as splitGains numbers it
        double value = 0;
    };

    std::optional<Split> bestSplit(LineId line, CategoryId narrower, const std::vector<double>& gains) const {
        std::optional<Split> best;
        const bool room = s_.printedLines() < cap_;
        for (std::uint32_t j = 0; j < gains.size(); ++j) {
            const bool replaces = j + 1 == gains.size();
            if (!replaces && !room) continue;
            const double value = gains[j] - (replaces ? 0 : price_);
            if (value > eps_ && (!best || value > best->value)) best = Split{line, narrower, j, value};
        }
        return best;
    }

    // A category line whose patterns want two places: a narrower category takes its place
    // and the line moves down, or the narrower one replaces it.
    bool improveSplits() {
        std::vector<bool> touched;  // categories split this round
        return inRounds<Split, LineId>(
            maxRounds,
            [&] {
                std::vector<LineId> lines;
                for (const LineId line : s_.order()) {
                    if (s_.category(line) && line != s_.drawFiveLine()) lines.push_back(line);
                }
                touched.assign(s_.categories().size(), false);
                return lines;
            },
            [&](LineId line, std::uint32_t) {
                // Of the narrower categories not on the chart, the best.
                std::vector<bool> on(s_.categories().size(), false);
                for (const LineId other : s_.order()) {
                    if (const auto c = s_.category(other)) on[*c] = true;
                }
                std::vector<CategoryId> narrower;
                for (const CategoryId c : s_.categories().narrower(*s_.category(line))) {
                    if (!on[c]) narrower.push_back(c);
                }
                const auto gains = s_.splitGains(line, narrower);
                std::optional<Split> best;
                for (std::size_t i = 0; i < narrower.size(); ++i) {
                    const auto split = bestSplit(line, narrower[i], gains[i]);
                    if (split && (!best || split->value > best->value)) best = split;
                }
                return best;
            },
            [&](const Split& candidate) {
                if (!onTheChart(candidate.line)) return false;
                const auto c = s_.category(candidate.line);
                if (touched[*c] || touched[candidate.narrower]) return false;
                const auto again = bestSplit(candidate.line, candidate.narrower, s_.splitGains(candidate.line, {candidate.narrower})[0]);
                if (!again) return false;
                s_.insertCategory(again->narrower, indexOf(again->line));
                if (onTheChart(again->line)) s_.moveLine(again->line, again->index + 1);
                touched[*c] = touched[again->narrower] = true;
                return true;
            },
            [](LineId) {});
    }

    struct AtomMove {
        AtomId atom = 0;
        std::optional<std::uint32_t> join;
        std::optional<std::uint32_t> newLine;
        double value = 0;
    };

    std::optional<AtomMove> bestAtomMove(AtomId atom, std::uint32_t worker) const {
        const LineSearch::AtomGains gains = s_.atomGains(atom, std::nullopt, rules_.maxListed, worker);
        const std::optional<LineId> from = s_.listLineOf(atom);
        const bool alone = from && s_.listed(*from).size() == 1;
        const double freed = alone ? price_ : 0;  // leaving a line of its own takes that line off
        std::optional<AtomMove> best;
        auto consider = [&](double value, std::optional<std::uint32_t> join, std::optional<std::uint32_t> newLine) {
            if (value > eps_ && (!best || value > best->value)) best = AtomMove{atom, join, newLine, value};
        };
        std::uint32_t here = ~0u;
        if (from) here = static_cast<std::uint32_t>(std::find(s_.order().begin(), s_.order().end(), *from) - s_.order().begin());
        for (std::uint32_t i = 0; i < gains.join.size(); ++i) {
            if (i != here) consider(gains.join[i] + freed, i, std::nullopt);
        }
        if (s_.printedLines() + (alone ? 0 : 1) <= cap_) {
            for (std::uint32_t j = 0; j < gains.newLine.size(); ++j) {
                if (!alone || (j != here && j != here + 1)) consider(gains.newLine[j] - price_ + freed, std::nullopt, j);
            }
        }
        if (from) consider(gains.none + freed, std::nullopt, std::nullopt);
        return best;
    }

    bool improveAtoms() {
        // Small categories are listed out, so that their patterns may part.
        for (const LineId line : std::vector<LineId>(s_.order())) s_.listOut(line, rules_.maxListed);
        return inRounds<AtomMove, AtomId>(
            maxRounds,
            [&] {
                std::vector<AtomId> atoms;
                for (AtomId a = 0; a < s_.atomCount(); ++a) {
                    if (s_.atomLive(a) && !s_.holdsNothing(a)) atoms.push_back(a);
                }
                // An atom alone on its line may free that line; any other must be able to save.
                const auto potential = valueAll<double>(s_.pool(), atoms.size(), [&](std::size_t i, std::uint32_t) {
                    const auto from = s_.listLineOf(atoms[i]);
                    return from && s_.listed(*from).size() == 1 ? unknown : s_.potentialOf(atoms[i]);
                });
                std::vector<AtomId> promising;
                for (std::size_t i = 0; i < atoms.size(); ++i) {
                    if (potential[i] > eps_) promising.push_back(atoms[i]);
                }
                return promising;
            },
            [&](AtomId atom, std::uint32_t worker) { return bestAtomMove(atom, worker); },
            [&](const AtomMove& candidate) {
                const auto again = bestAtomMove(candidate.atom, 0);
                if (!again) return false;
                s_.moveAtom(again->atom, std::nullopt, again->join, again->newLine);
                return true;
            },
            [](AtomId) {});
    }

    // The conditions a pattern may be split by: a rank thrown away or not, and where the
    // pattern always has a held suit, a card of that suit, several of them, or one of a rank.
    static std::vector<std::vector<DiscardCondition>> conditionsFor(const ChartEntry& entry) {
        std::vector<DiscardCondition> conditions;
        for (std::uint32_t rank = 0; rank < naturalRanks; ++rank) {
            const auto ranks = static_cast<std::uint16_t>(1u << rank);
            conditions.push_back({true, 1, ranks, SuitRelation::Any});
            conditions.push_back({false, 1, ranks, SuitRelation::Any});
            if (alwaysHasHeldSuit(entry.pattern)) {
                conditions.push_back({true, 1, ranks, SuitRelation::Held});
                conditions.push_back({false, 1, ranks, SuitRelation::Held});
            }
        }
        // Two ranks at once, near enough to the held ones to bear on a straight: "unless you
        // discard a 9 or an 8". Only for two naturals or more: alone, a card has no straight
        // to speak of yet.
        std::uint32_t near = 0;
        const bool drawing = entry.pattern.naturalCount() >= 2 && entry.pattern.distinctRanks() == entry.pattern.naturalCount();
        for (std::uint32_t rank = 0; rank < naturalRanks; ++rank) {
            if (entry.pattern.naturals[rank] == 0) continue;
            for (int step = -4; step <= 4; ++step) {
                const int value = (rank == 0 ? 14 : static_cast<int>(rank) + 1) + step;
                if (value >= 2 && value <= 14) near |= 1u << (value == 14 ? 0 : value - 1);
                if (rank == 0 && 1 + step >= 2 && 1 + step <= 5) near |= 1u << step;  // an ace low
            }
        }
        for (std::uint32_t a = 0; a < naturalRanks && drawing; ++a) {
            for (std::uint32_t b = a + 1; b < naturalRanks; ++b) {
                if (((near >> a) & 1u) == 0 || ((near >> b) & 1u) == 0) continue;
                const auto ranks = static_cast<std::uint16_t>((1u << a) | (1u << b));
                conditions.push_back({true, 1, ranks, SuitRelation::Any});
                conditions.push_back({false, 1, ranks, SuitRelation::Any});
            }
        }
        if (alwaysHasHeldSuit(entry.pattern)) {
            for (std::uint8_t count = 1; count <= 3; ++count) {
                conditions.push_back({true, count, everyRank, SuitRelation::Held});
                conditions.push_back({false, count, everyRank, SuitRelation::Held});
            }
        }
        // One condition on a trait once: no condition beside itself or its opposite.
        std::erase_if(conditions, [&](const DiscardCondition& c) {
            return std::any_of(entry.conditions.begin(), entry.conditions.end(), [&](const DiscardCondition& on) {
                return (on.ranks & c.ranks) != 0 && on.suit == c.suit;
            });
        });
        std::vector<std::vector<DiscardCondition>> parts;
        for (const DiscardCondition& c : conditions) parts.push_back({c});
        // A rank and the held suit together: "with a 9 and a card of their suit discarded",
        // where neither alone is worth a move.
        if (entry.pattern.suitedness == Suitedness::Suited && entry.conditions.empty()) {
            for (const DiscardCondition& c : conditions) {
                if (c.suit != SuitRelation::Any) continue;
                parts.push_back({c, DiscardCondition{true, 1, everyRank, SuitRelation::Held}});
                parts.push_back({c, DiscardCondition{false, 1, everyRank, SuitRelation::Held}});
            }
        }
        return parts;
    }

    struct ConditionMove {
        AtomId atom = 0;
        std::vector<DiscardCondition> condition;
        std::optional<std::uint32_t> join;
        std::optional<std::uint32_t> newLine;
        double value = 0;
    };

    std::optional<ConditionMove> bestPlaceOf(AtomId atom, const std::vector<DiscardCondition>& condition,
                                             const LineSearch::AtomGains& gains) const {
        const std::optional<LineId> from = s_.listLineOf(atom);
        // Two conditions leave two entries behind where one stood.
        if (condition.size() > 1 && from && s_.listed(*from).size() >= rules_.maxListed) return std::nullopt;
        std::uint32_t here = ~0u;
        if (from) here = static_cast<std::uint32_t>(std::find(s_.order().begin(), s_.order().end(), *from) - s_.order().begin());
        std::optional<ConditionMove> best;
        auto consider = [&](double value, std::optional<std::uint32_t> join, std::optional<std::uint32_t> newLine) {
            if (value > eps_ && (!best || value > best->value)) best = ConditionMove{atom, condition, join, newLine, value};
        };
        for (std::uint32_t i = 0; i < gains.join.size(); ++i) {
            if (i != here) consider(gains.join[i], i, std::nullopt);
        }
        if (s_.printedLines() < cap_) {
            for (std::uint32_t j = 0; j < gains.newLine.size(); ++j) consider(gains.newLine[j] - conditionPrice_, std::nullopt, j);
        }
        if (from) consider(gains.none, std::nullopt, std::nullopt);
        return best;
    }

    // Patterns whose holds want two places by what they throw away: the part that meets a
    // condition moves, the rest stays with the opposite condition.
    bool improveConditions() {
        constexpr std::size_t atomsTried = 120;
        std::uint64_t valuedAt = 0;
        return inRounds<ConditionMove, AtomId>(
            2,
            [&] {
                std::vector<AtomId> atoms;
                for (AtomId a = 0; a < s_.atomCount(); ++a) {
                    if (s_.atomLive(a) && !s_.holdsNothing(a) && s_.conditionsOf(a).size() < 2) atoms.push_back(a);
                }
                // The atoms whose holds could save most, and at least a line's price.
                const auto potential = valueAll<double>(s_.pool(), atoms.size(), [&](std::size_t i, std::uint32_t) {
                    return s_.potentialOf(atoms[i]);
                });
                std::vector<std::size_t> byPotential;
                for (std::size_t i = 0; i < atoms.size(); ++i) {
                    if (potential[i] > price_) byPotential.push_back(i);
                }
                std::stable_sort(byPotential.begin(), byPotential.end(),
                                 [&](std::size_t a, std::size_t b) { return potential[a] > potential[b]; });
                byPotential.resize(std::min(byPotential.size(), atomsTried));
                // Atoms valued before with none of their deals changed since found nothing then.
                std::vector<AtomId> tried;
                for (const std::size_t i : byPotential) {
                    const auto at = conditionsValued_.find(atoms[i]);
                    if (at == conditionsValued_.end() || s_.changedSince(atoms[i], at->second)) tried.push_back(atoms[i]);
                }
                valuedAt = s_.movesMade();
                return tried;
            },
            [&](AtomId atom, std::uint32_t) {
                const std::vector<std::vector<DiscardCondition>> conditions = conditionsFor(s_.entryOf(atom));
                const auto gains = s_.conditionGains(atom, conditions, rules_.maxListed);
                std::optional<ConditionMove> best;
                for (std::size_t c = 0; c < conditions.size(); ++c) {
                    const auto move = bestPlaceOf(atom, conditions[c], gains[c]);
                    if (move && (!best || move->value > best->value)) best = move;
                }
                return best;
            },
            [&](const ConditionMove& candidate) {
                if (!s_.atomLive(candidate.atom)) return false;
                const auto again = bestPlaceOf(
                    candidate.atom, candidate.condition,
                    s_.conditionGains(candidate.atom, std::vector<std::vector<DiscardCondition>>{candidate.condition}, rules_.maxListed)[0]);
                if (!again) return false;
                // Split by all but the last condition, the parts staying where they are;
                // then the part that meets them all moves.
                AtomId atom = again->atom;
                for (std::size_t i = 0; i + 1 < again->condition.size(); ++i) {
                    const auto from = s_.listLineOf(atom);
                    std::optional<std::uint32_t> here;
                    if (from) here = indexOf(*from);
                    atom = s_.moveAtom(atom, again->condition[i], here, std::nullopt);
                }
                const auto at = bestPlaceOf(atom, {again->condition.back()},
                                            s_.conditionGains(atom, std::vector<DiscardCondition>{again->condition.back()}, rules_.maxListed)[0]);
                if (at) s_.moveAtom(atom, again->condition.back(), at->join, at->newLine);
                return true;
            },
            [&](AtomId atom) { conditionsValued_[atom] = valuedAt; });
    }

    // At the cap, the search may hold lines a better set would not: each of the lines that
    // save least is taken off in turn, the room given to whatever saves most, and the
    // result kept where the chart as a whole loses less.
    void reconsider() {
        constexpr std::size_t tried = 6;
        // Only where lines name whole categories: listing tiers find the same without it.
        if (s_.printedLines() + 1 < cap_ || rules_.maxListed > 0) return;
        std::vector<LineId> lines;
        for (const LineId line : s_.order()) {
            if (line != s_.drawFiveLine()) lines.push_back(line);
        }
        const auto costs = valueAll<double>(s_.pool(), lines.size(), [&](std::size_t i, std::uint32_t worker) {
            return -s_.blockGains(lines[i], std::nullopt, worker).gain.back();
        });
        std::vector<std::size_t> cheapest(lines.size());
        std::iota(cheapest.begin(), cheapest.end(), std::size_t{0});
        std::stable_sort(cheapest.begin(), cheapest.end(), [&](std::size_t a, std::size_t b) { return costs[a] < costs[b]; });
        cheapest.resize(std::min(cheapest.size(), tried));
        for (const std::size_t i : cheapest) {
            if (stopped() || !onTheChart(lines[i])) continue;
            const double before = s_.totalLoss();
            auto saved = s_.snapshot();
            const auto bounds = bound_;
            s_.removeLine(lines[i]);
            insertCategories();
            improveLines();
            if (s_.totalLoss() < before - eps_ && s_.printedLines() <= cap_) continue;
            s_.restore(std::move(saved));
            bound_ = bounds;
        }
    }

    // Past the tier's lines, the line whose loss costs least goes.
    void enforceCap() {
        while (!stopped() && s_.printedLines() > cap_) {
            std::vector<LineId> lines;
            for (const LineId line : s_.order()) {
                if (line != s_.drawFiveLine()) lines.push_back(line);
            }
            // By what each printed line it saves costs.
            const auto costs = valueAll<double>(s_.pool(), lines.size(), [&](std::size_t i, std::uint32_t worker) {
                return s_.blockGains(lines[i], std::nullopt, worker).gain.back() / std::max(1u, s_.printedOf(lines[i]));
            });
            const auto cheapest = std::max_element(costs.begin(), costs.end()) - costs.begin();
            s_.removeLine(lines[static_cast<std::size_t>(cheapest)]);
            improveLines();
        }
    }

    LineSearch& s_;
    const TierRules& rules_;
    double unitsPerPart_;
    double price_;
    // A line for a penalty card pays for itself sooner: it is a pattern already learnt,
    // told apart by what is thrown away.
    static constexpr double conditionLinePrice = 0.4;
    static constexpr double roomyLinePrice = 0.4;
    double conditionPrice_;
    double eps_;
    std::vector<double> bound_;  // by category: its last value, an upper bound on what it saves now
    std::uint32_t cap_ = 0;      // printed lines allowed for now
    bool listing_ = true;        // whether lines may list patterns yet
    std::map<AtomId, std::uint64_t> conditionsValued_;  // atoms whose conditions found no move, and when
};

}  // namespace

std::optional<std::vector<DraftLine>> searchTierLines(const HoldValues& holds, const PatternCatalog& catalog,
                                                      const ChartCategories& categories,
                                                      const std::vector<WeightedDeal>& deals, ChartTier tier,
                                                      std::uint32_t coins, WorkerPool& pool, std::stop_token stop) {
    const TierRules& tierRules = rulesOf(tier);
    // Basic and Advanced begin from the best order of single patterns, found first so that
    // its tables are gone before the line search builds its own.
    std::optional<std::vector<PatternId>> order;
    if (tierRules.maxListed > 0 && tierRules.maxLines >= rulesOf(ChartTier::Basic).maxLines) {
        std::vector<std::uint32_t> kindOf(catalog.size());
        for (PatternId p = 0; p < catalog.size(); ++p) kindOf[p] = categories.kindOf(p);
        order = searchChartOrder(holds, catalog, deals, kindOf, ChartSearchLimits{tierRules.maxLines}, pool, stop);
        if (!order) return std::nullopt;
    }
    auto search = LineSearch::collect(holds, catalog, categories, deals, pool, stop);
    if (!search) return std::nullopt;
    const double unitsPerPart = search->totalWeight() * coins;
    const TierRules& rules = tierRules;
    TierSearch tierSearch(*search, rules, unitsPerPart);
    if (order) {
        tierSearch.run(*order);
    } else {
        tierSearch.run();
    }
    tierSearch.settleNames(catalog);
    if (stop.stop_requested()) return std::nullopt;
    std::vector<DraftLine> lines;
    for (const LineId line : search->order()) {
        if (!search->playedAnywhere(line)) continue;
        DraftLine draft;
        draft.category = search->category(line);
        for (const AtomId atom : search->listed(line)) draft.entries.push_back(search->entryOf(atom));
        std::sort(draft.entries.begin(), draft.entries.end(), listedBefore);
        lines.push_back(std::move(draft));
    }
    return lines;
}

}  // namespace zarvik::strategy
