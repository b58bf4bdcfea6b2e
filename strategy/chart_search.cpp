// The search for a chart's order of patterns: the first one present in a deal is its play.
#include "strategy/chart_search.h"

// What it minimises. Every canonical deal d, of weight w(d), plays the first pattern of the
// order that some hold of it has, with the best hold of that pattern; its loss is the best
// hold's expected pay less that one's. The search minimises the sum of w(d) times the loss,
// steered by floats (the chart is scored exactly afterwards), first by moving one pattern
// at a time to its best place, then by moving whole runs of patterns of one kind until at
// most the allowed runs remain.
//
// What stays true between steps. order_ and position_ are inverse permutations; for every
// deal, chosen_ is the first pattern of the order that it holds and chosenLoss_ its loss,
// and plays_ counts the deals that choose each pattern. A move is valued by evaluate() and
// made by apply() with the outcomes evaluate() left, which keeps all of that true.
//
// What the stamps are for. evaluate() visits the deals of every pattern of a moving block,
// and a deal can hold several of them: dealStamp_ marks the deals met in this valuation, so
// each counts once, and thresholdStamp_ the thresholds touched, so that their gains start
// from zero, both without clearing tables the size of all deals and patterns.

#include <algorithm>
#include <numeric>
#include <span>

#include "strategy/deal_loop.h"

namespace zarvik::strategy {

namespace {

constexpr std::uint32_t maxSweeps = 40;
constexpr std::uint32_t none = ~0u;

// Every deal's patterns, each with how much less its best hold pays than the deal's best:
// the loss of playing it. Compressed rows, a deal's entries side by side.
struct DealPatterns {
    std::vector<std::uint32_t> start;  // per deal, and one past the last
    std::vector<std::uint16_t> pattern;
    std::vector<float> loss;
    std::vector<double> weight;   // per deal
    std::vector<double> bestPay;  // per deal
};

// Calls visit(index, subsets, values, patterns, distinct) for every deal, where distinct
// holds the first mask of each of the deal's patterns, in mask order.
template <typename Visit>
bool forEachDeal(const HoldValues& holds, const PatternCatalog& catalog, const std::vector<WeightedDeal>& deals,
                 WorkerPool& pool, std::stop_token stop, Visit visit) {
    // Per worker: the deal that last held each pattern.
    std::vector<std::vector<std::uint32_t>> seen(pool.threads(), std::vector<std::uint32_t>(catalog.size(), none));
    return forEveryDeal(holds, deals, pool, stop, [&](const DealVisit& v) {
        std::vector<std::uint32_t>& lastDeal = seen[v.worker];
        const auto patterns = catalog.patternsOf(v.deal.cards, v.subsets);
        std::array<HoldMask, holdCount> distinct{};
        std::uint32_t count = 0;
        for (HoldMask mask = 0; mask < holdCount; ++mask) {
            if (lastDeal[patterns[mask]] == v.index) continue;
            lastDeal[patterns[mask]] = static_cast<std::uint32_t>(v.index);
            distinct[count++] = mask;
        }
        visit(v.index, v.values, patterns, std::span<const HoldMask>(distinct.data(), count));
    });
}

std::optional<DealPatterns> collect(const HoldValues& holds, const PatternCatalog& catalog,
                                    const std::vector<WeightedDeal>& deals, WorkerPool& pool, std::stop_token stop) {
    // Two passes, counting and then filling, so that the rows are written in place.
    DealPatterns out;
    out.start.assign(deals.size() + 1, 0);
    const bool counted = forEachDeal(holds, catalog, deals, pool, stop,
                                     [&](std::size_t d, const auto&, const auto&, std::span<const HoldMask> distinct) {
                                         out.start[d + 1] = static_cast<std::uint32_t>(distinct.size());
                                     });
    if (!counted) return std::nullopt;
    std::partial_sum(out.start.begin(), out.start.end(), out.start.begin());
    out.pattern.resize(out.start.back());
    out.loss.resize(out.start.back());
    out.bestPay.resize(deals.size());
    const bool filled = forEachDeal(
        holds, catalog, deals, pool, stop,
        [&](std::size_t d, const std::array<HoldValue, holdCount>& values, const std::array<PatternId, holdCount>& patterns,
            std::span<const HoldMask> distinct) {
            std::array<double, holdCount> pays{};
            double best = 0;
            for (HoldMask mask = 0; mask < holdCount; ++mask) {
                pays[mask] = values[mask].expectedPay();
                best = std::max(best, pays[mask]);
            }
            // Each pattern's best hold: the most any hold of that pattern pays.
            for (std::size_t i = 0; i < distinct.size(); ++i) {
                double pay = 0;
                for (HoldMask mask = distinct[i]; mask < holdCount; ++mask) {
                    if (patterns[mask] == patterns[distinct[i]]) pay = std::max(pay, pays[mask]);
                }
                out.pattern[out.start[d] + i] = patterns[distinct[i]];
                out.loss[out.start[d] + i] = static_cast<float>(best - pay);
            }
            out.bestPay[d] = best;
        });
    if (!filled) return std::nullopt;
    for (const WeightedDeal& deal : deals) out.weight.push_back(deal.weight);
    return out;
}

// What moving a block of consecutive patterns elsewhere gains: a deal plays the block when
// the block stands before the deal's first other pattern, at index `threshold` of the order
// without the block. So the gain of a new index j is the sum of the steps at or after j.
struct GainCurve {
    struct Step {
        std::uint32_t threshold;
        double gain;  // summed over the steps from the last one to this
    };
    std::vector<Step> steps;  // thresholds descending, gains running

    double at(std::uint32_t index) const {
        // The last step whose threshold is still >= index.
        const auto past = std::partition_point(steps.begin(), steps.end(), [&](const Step& s) { return s.threshold >= index; });
        return past == steps.begin() ? 0.0 : (past - 1)->gain;
    }
};

// The order of the patterns that occur, improved by moving one pattern, or one line, at a time.
class OrderSearch {
public:
    OrderSearch(DealPatterns&& deals, std::uint32_t catalogSize, const std::vector<std::uint32_t>& nameOf)
        : d_(std::move(deals)) {
        // Dense numbers for the patterns that occur.
        std::vector<std::uint32_t> occurrences(catalogSize, 0);
        for (const std::uint16_t id : d_.pattern) ++occurrences[id];
        std::vector<std::uint32_t> dense(catalogSize, none);
        for (std::uint32_t id = 0; id < catalogSize; ++id) {
            if (occurrences[id] == 0) continue;
            dense[id] = static_cast<std::uint32_t>(catalogIds_.size());
            catalogIds_.push_back(id);
            name_.push_back(nameOf[id]);
        }
        for (std::uint16_t& id : d_.pattern) id = static_cast<std::uint16_t>(dense[id]);
        const auto patterns = static_cast<std::uint32_t>(catalogIds_.size());

        // Where each pattern occurs: its deals and its losses there.
        invStart_.assign(patterns + 1, 0);
        for (const std::uint16_t p : d_.pattern) ++invStart_[p + 1];
        std::partial_sum(invStart_.begin(), invStart_.end(), invStart_.begin());
        invDeal_.resize(d_.pattern.size());
        invLoss_.resize(d_.pattern.size());
        std::vector<std::uint32_t> fill(invStart_.begin(), invStart_.end() - 1);
        const auto dealCount = static_cast<std::uint32_t>(d_.weight.size());
        for (std::uint32_t deal = 0; deal < dealCount; ++deal) {
            for (std::uint32_t e = d_.start[deal]; e < d_.start[deal + 1]; ++e) {
                const std::uint32_t at = fill[d_.pattern[e]]++;
                invDeal_[at] = deal;
                invLoss_[at] = d_.loss[e];
            }
        }

        // First guess: the higher a pattern's mean pay where it occurs, the earlier.
        std::vector<double> meanPay(patterns, 0);
        for (std::uint32_t p = 0; p < patterns; ++p) {
            double pay = 0, weight = 0;
            for (std::uint32_t i = invStart_[p]; i < invStart_[p + 1]; ++i) {
                const std::uint32_t deal = invDeal_[i];
                pay += d_.weight[deal] * (d_.bestPay[deal] - invLoss_[i]);
                weight += d_.weight[deal];
            }
            meanPay[p] = pay / weight;
        }
        order_.resize(patterns);
        std::iota(order_.begin(), order_.end(), 0u);
        std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) { return meanPay[a] > meanPay[b]; });
        position_.resize(patterns);
        for (std::uint32_t i = 0; i < patterns; ++i) position_[order_[i]] = i;

        chosen_.resize(dealCount);
        chosenLoss_.resize(dealCount);
        plays_.assign(patterns, 0);
        for (std::uint32_t deal = 0; deal < dealCount; ++deal) {
            std::uint32_t best = d_.start[deal];
            for (std::uint32_t e = best + 1; e < d_.start[deal + 1]; ++e) {
                if (position_[d_.pattern[e]] < position_[d_.pattern[best]]) best = e;
            }
            chosen_[deal] = d_.pattern[best];
            chosenLoss_[deal] = d_.loss[best];
            ++plays_[chosen_[deal]];
        }
        dealStamp_.assign(dealCount, 0);
        thresholdStamp_.assign(patterns + 1, 0);
        thresholdGain_.assign(patterns + 1, 0);
        double perfect = 0;
        for (std::uint32_t deal = 0; deal < dealCount; ++deal) perfect += d_.weight[deal] * d_.bestPay[deal];
        worthMoving_ = perfect * 1e-13;
    }

    // One pass of single-pattern moves, each to its best place; the total gained.
    double sweep(std::stop_token stop) {
        const std::vector<std::uint32_t> snapshot = order_;
        double gained = 0;
        for (const std::uint32_t p : snapshot) {
            if (stop.stop_requested()) break;
            const std::uint32_t from = position_[p];
            const GainCurve curve = evaluate(from, from + 1);
            const double here = curve.at(from);
            double best = here;
            std::uint32_t to = from;
            for (const GainCurve::Step& step : curve.steps) {
                if (step.gain > best + worthMoving_) {
                    best = step.gain;
                    to = step.threshold;
                }
            }
            if (to != from) {
                apply(from, from + 1, nearestInRange(curve, to, from));
                gained += best - here;
            }
        }
        return gained;
    }

    // Moves whole lines, where a line is a run of played patterns of one name, until at
    // most maxLines remain and no move saves a line for free. Each round values every
    // line's cheapest move once, then makes the cheapest of them, each valued again first.
    void consolidate(std::uint32_t maxLines, std::stop_token stop) {
        dropUnplayed();
        std::vector<bool> failed(order_.size(), false);  // by a run's first pattern
        while (!stop.stop_requested()) {
            std::vector<Fix> fixes;
            const std::vector<Run> runs = lineRuns();
            for (std::uint32_t r = 0; r < runs.size(); ++r) {
                if (failed[order_[runs[r].start]]) continue;
                if (const auto fix = cheapestFix(runs, r)) fixes.push_back(*fix);
            }
            std::stable_sort(fixes.begin(), fixes.end(), [](const Fix& a, const Fix& b) {
                return a.cost * b.saved < b.cost * a.saved;  // cheapest per line saved
            });
            const auto lines = static_cast<std::uint32_t>(runs.size());
            const std::uint32_t excess = lines > maxLines ? lines - maxLines : 0;
            // A few costly moves a round, so that each is chosen knowing the ones before it.
            std::uint32_t costlyLeft = (excess + 3) / 4;
            bool moved = false;
            for (const Fix& fix : fixes) {
                if (stop.stop_requested()) return;
                const bool free = fix.cost <= worthMoving_;
                const std::vector<Run> now = lineRuns();
                if (!free && (costlyLeft == 0 || now.size() <= maxLines)) break;
                const auto at = std::find_if(now.begin(), now.end(), [&](const Run& run) { return order_[run.start] == fix.first; });
                if (at == now.end() || at->end - at->start != fix.length) continue;
                const auto again = cheapestFix(now, static_cast<std::uint32_t>(at - now.begin()));
                if (!again || again->cost > fix.cost + worthMoving_) continue;
                if (tryFix(*again, static_cast<std::uint32_t>(now.size()))) {
                    moved = true;
                    if (!free) --costlyLeft;
                } else {
                    failed[fix.first] = true;
                }
            }
            if (!moved) break;
            std::fill(failed.begin(), failed.end(), false);
        }
    }

    // The catalog ids of the patterns some deal plays, in order.
    std::vector<PatternId> playedOrder() const {
        std::vector<PatternId> result;
        for (const std::uint32_t p : order_) {
            if (plays_[p] > 0) result.push_back(static_cast<PatternId>(catalogIds_[p]));
        }
        return result;
    }

private:
    struct Run {
        std::uint32_t start, end;  // positions
        std::uint32_t name;
    };

    // Moving a run: before the pattern `anchor` of the order without it, or to the end.
    struct Fix {
        std::uint32_t first;   // the run's first pattern
        std::uint32_t length;
        std::uint32_t anchor;  // none: after every pattern, which drops the run
        double cost;
        std::uint32_t saved;   // lines, as the runs stand
    };

    // The run's cheapest move into or beside a run of its name, or out of the chart.
    std::optional<Fix> cheapestFix(const std::vector<Run>& runs, std::uint32_t r) {
        const Run& run = runs[r];
        const GainCurve curve = evaluate(run.start, run.end);
        const double here = curve.at(run.start);
        const std::uint32_t length = run.end - run.start;
        const bool joinsNeighbours = r > 0 && r + 1 < runs.size() && runs[r - 1].name == runs[r + 1].name;
        const std::uint32_t saved = 1 + (joinsNeighbours ? 1 : 0);
        std::optional<Fix> best;
        auto consider = [&](std::uint32_t to) {
            const double cost = here - curve.at(to);
            if (best && cost >= best->cost) return;
            const std::uint32_t anchor = to + length < order_.size() ? order_[to >= run.start ? to + length : to] : none;
            best = Fix{order_[run.start], length, anchor, cost, saved};
        };
        for (std::uint32_t other = 0; other < runs.size(); ++other) {
            if (other == r || runs[other].name != run.name) continue;
            // Every gap in and around the other run, as an index of the order without this one.
            const std::uint32_t shift = runs[other].start > run.start ? length : 0;
            for (std::uint32_t gap = runs[other].start; gap <= runs[other].end; ++gap) consider(gap - shift);
        }
        consider(static_cast<std::uint32_t>(order_.size()) - length);  // after everything: dropped
        return best;
    }

    // Makes the move if it leaves fewer lines, else undoes it.
    bool tryFix(const Fix& fix, std::uint32_t linesBefore) {
        const std::uint32_t start = position_[fix.first];
        const std::uint32_t end = start + fix.length;
        std::uint32_t to = static_cast<std::uint32_t>(order_.size()) - fix.length;
        if (fix.anchor != none) to = position_[fix.anchor] > start ? position_[fix.anchor] - fix.length : position_[fix.anchor];
        evaluate(start, end);
        apply(start, end, to);
        if (lineRuns().size() < linesBefore) {
            dropUnplayed();
            return true;
        }
        evaluate(to, to + fix.length);
        apply(to, to + fix.length, start);
        return false;
    }

    // The played patterns first, in their order; the others after them change nothing.
    void dropUnplayed() {
        std::stable_partition(order_.begin(), order_.end(), [&](std::uint32_t p) { return plays_[p] > 0; });
        for (std::uint32_t i = 0; i < order_.size(); ++i) position_[order_[i]] = i;
    }

    std::vector<Run> lineRuns() const {
        std::vector<Run> runs;
        for (std::uint32_t i = 0; i < order_.size(); ++i) {
            const std::uint32_t p = order_[i];
            if (plays_[p] == 0) continue;
            if (!runs.empty() && runs.back().name == name_[p] && runs.back().end == i) {
                runs.back().end = i + 1;
            } else {
                runs.push_back(Run{i, i + 1, name_[p]});
            }
        }
        return runs;
    }

    // Of the indexes that share the gain of index `to`, the one nearest `from`.
    static std::uint32_t nearestInRange(const GainCurve& curve, std::uint32_t to, std::uint32_t from) {
        // Indexes j with the same set of steps at or after j: (next lower threshold, to].
        std::uint32_t lower = 0;
        for (const GainCurve::Step& step : curve.steps) {
            if (step.threshold < to) {
                lower = step.threshold + 1;
                break;
            }
        }
        return std::clamp(from, lower, to);
    }

    // The gain curve of moving positions [start, end), and each affected deal's outcome.
    GainCurve evaluate(std::uint32_t start, std::uint32_t end) {
        ++stamp_;
        outcomes_.clear();
        touched_.clear();
        const std::uint32_t length = end - start;
        const auto withoutBlock = static_cast<std::uint32_t>(order_.size() - length);
        auto inBlock = [&](std::uint32_t p) { return position_[p] >= start && position_[p] < end; };
        for (std::uint32_t k = start; k < end; ++k) {
            const std::uint32_t p = order_[k];
            for (std::uint32_t i = invStart_[p]; i < invStart_[p + 1]; ++i) {
                const std::uint32_t deal = invDeal_[i];
                if (dealStamp_[deal] == stamp_) continue;  // a block pattern before p occurs in it
                dealStamp_[deal] = stamp_;
                Outcome o{deal, withoutBlock, p, invLoss_[i], chosen_[deal], chosenLoss_[deal]};
                if (inBlock(o.other)) {
                    o.other = none;
                    for (std::uint32_t e = d_.start[deal]; e < d_.start[deal + 1]; ++e) {
                        const std::uint32_t q = d_.pattern[e];
                        if (!inBlock(q) && (o.other == none || position_[q] < position_[o.other])) {
                            o.other = q;
                            o.otherLoss = d_.loss[e];
                        }
                    }
                }
                double gain = 0;
                if (o.other != none) {
                    const std::uint32_t at = position_[o.other];
                    o.threshold = at >= end ? at - length : at;
                    gain = d_.weight[deal] * (static_cast<double>(o.otherLoss) - o.blockLoss);
                }
                if (thresholdStamp_[o.threshold] != stamp_) {
                    thresholdStamp_[o.threshold] = stamp_;
                    thresholdGain_[o.threshold] = 0;
                    touched_.push_back(o.threshold);
                }
                thresholdGain_[o.threshold] += gain;
                outcomes_.push_back(o);
            }
        }
        std::sort(touched_.begin(), touched_.end(), std::greater<>());
        GainCurve curve;
        double running = 0;
        for (const std::uint32_t t : touched_) {
            running += thresholdGain_[t];
            curve.steps.push_back(GainCurve::Step{t, running});
        }
        return curve;
    }

    // Moves positions [start, end) to index `to` of the order without them; the outcomes
    // are those of the last evaluate() of this block.
    void apply(std::uint32_t start, std::uint32_t end, std::uint32_t to) {
        const std::uint32_t length = end - start;
        if (to < start) {
            std::rotate(order_.begin() + to, order_.begin() + start, order_.begin() + end);
        } else if (to > start) {
            std::rotate(order_.begin() + start, order_.begin() + end, order_.begin() + to + length);
        }
        const std::uint32_t low = std::min(start, to);
        const std::uint32_t high = std::max(end, to + length);
        for (std::uint32_t i = low; i < high; ++i) position_[order_[i]] = i;
        for (const Outcome& o : outcomes_) {
            --plays_[chosen_[o.deal]];
            if (to <= o.threshold) {
                chosen_[o.deal] = o.block;
                chosenLoss_[o.deal] = o.blockLoss;
            } else {
                chosen_[o.deal] = o.other;
                chosenLoss_[o.deal] = o.otherLoss;
            }
            ++plays_[chosen_[o.deal]];
        }
    }

    struct Outcome {
        std::uint32_t deal;
        std::uint32_t threshold;  // the deal plays the block at indexes up to this one
        std::uint32_t block;      // the first block pattern it holds
        float blockLoss;
        std::uint32_t other;      // its first pattern outside the block
        float otherLoss;
    };

    DealPatterns d_;
    std::vector<std::uint32_t> catalogIds_, name_;  // by dense number
    std::vector<std::uint32_t> invStart_, invDeal_;
    std::vector<float> invLoss_;
    std::vector<std::uint32_t> order_, position_;
    std::vector<std::uint32_t> chosen_;  // per deal, the pattern it plays
    std::vector<float> chosenLoss_;
    std::vector<std::uint32_t> plays_;  // per pattern, the deals that play it
    std::vector<std::uint32_t> dealStamp_, thresholdStamp_;
    std::vector<double> thresholdGain_;
    std::vector<std::uint32_t> touched_;
    std::vector<Outcome> outcomes_;
    std::uint32_t stamp_ = 0;
    double worthMoving_ = 0;
};

}  // namespace

std::optional<std::vector<PatternId>> searchChartOrder(const HoldValues& holds, const PatternCatalog& catalog,
                                                       const std::vector<WeightedDeal>& deals,
                                                       const std::vector<std::uint32_t>& nameOf,
                                                       const ChartSearchLimits& limits, WorkerPool& pool,
                                                       std::stop_token stop) {
    auto collected = collect(holds, catalog, deals, pool, stop);
    if (!collected) return std::nullopt;
    OrderSearch search(std::move(*collected), catalog.size(), nameOf);
    for (std::uint32_t s = 0; s < maxSweeps && !stop.stop_requested(); ++s) {
        if (search.sweep(stop) == 0) break;
    }
    search.consolidate(limits.maxLines, stop);
    if (stop.stop_requested()) return std::nullopt;
    return search.playedOrder();
}

}  // namespace zarvik::strategy
