// The exact score of a chart over every deal: its return, perfect play's, what each line plays and is worth, and the exceptions.
#include "strategy/chart_scoring.h"

#include <algorithm>

#include "strategy/chart_rule.h"
#include "strategy/chart_sections.h"
#include "strategy/combinations.h"
#include "strategy/deal_loop.h"

namespace zarvik::strategy {

namespace {

// Weight times pay sum, by the cards the hold keeps: holds of one size share their
// completions, so the division comes once, at the end.
using PaySums = std::array<__int128, handSize + 1>;

// What one line plays, summed over the deals that choose it. All three pay sums cover the same
// deals, so their differences are what forgetting the line costs and what the line loses to
// perfect play.
struct LineTotals {
    std::uint64_t weight = 0;
    PaySums chart{}, perfect{}, forgotten{};
    std::uint32_t sections = 0;
};

// Aligned to 64 bytes, the usual cache line, so that workers adding to neighbouring totals don't
// slow each other down.
struct alignas(64) Totals {  // one worker's
    PaySums chart{}, perfect{};
    std::vector<LineTotals> lines;
    std::vector<std::uint32_t> entrySections;
    std::uint64_t drawFiveWeight = 0;
};

void add(PaySums& sums, std::uint32_t weight, HoldMask hold, const HoldValue& value) {
    // Widened before multiplying, so the product is formed in 128 bits and can't wrap at a
    // narrower width.
    sums[holdSizes[hold]] += static_cast<__int128>(weight) * value.paySum;
}

void add(PaySums& to, const PaySums& from) {
    for (std::uint32_t k = 0; k <= handSize; ++k) to[k] += from[k];
}

// The pay per coin bet and per deal that the sums add up to.
long double perDealAndCoin(const PaySums& sums, std::uint32_t deckSize, std::uint32_t coins) {
    long double total = 0;
    for (std::uint32_t k = 0; k <= handSize; ++k) {
        // Keeping k cards leaves handSize - k to draw from the undealt cards. With 52 cards and 3
        // of 5 kept, that is C(47, 2) = 1081 completions, so that sum is divided by 1081.
        total += static_cast<long double>(sums[k]) / static_cast<long double>(choose(deckSize - handSize, handSize - k));
    }
    // Divides by the number of all deals, not by the weight summed, so a single line's sums come
    // out as its part of the whole game's return.
    return total / static_cast<long double>(choose(deckSize, handSize)) / coins;
}

// Subtracts while the sums are still exact integers, so a small difference between two large
// returns isn't lost to rounding.
PaySums minus(PaySums a, const PaySums& b) {
    for (std::uint32_t k = 0; k <= handSize; ++k) a[k] -= b[k];
    return a;
}

}  // namespace

HoldLines holdLinesOf(const ChartMatcher& matcher, const PatternCatalog& catalog, const DealCards& deal,
                      const DealSubsets& subsets) {
    const auto patterns = catalog.patternsOf(deal, subsets);
    HoldLines lines;
    for (HoldMask mask = 0; mask < holdCount; ++mask) {
        // Declared outside the callback because the matcher keeps a pointer to the cards until
        // match() returns. It is filled at most once per hold, and not at all when no condition is
        // reached.
        std::optional<HeldCards> held;
        const auto found = matcher.match(patterns[mask], [&]() -> const HeldCards& {
            held = heldCardsOf(catalog.variation(), deal, mask);
            return *held;
        });
        lines.first[mask] = found.first;
        lines.second[mask] = found.second;
        lines.entry[mask] = found.entry;
    }
    return lines;
}

std::optional<ChartScore> scoreChart(const HoldValues& holds, const PatternCatalog& catalog, const ChartMatcher& matcher,
                                     std::uint32_t lineCount, const std::vector<WeightedDeal>& deals, std::uint32_t coins,
                                     WorkerPool& pool, std::stop_token stop) {
    // One per worker, indexed by the visit's worker, so the visits add without locks. The merge
    // below uses the first as its target, so the pool must have at least one thread.
    std::vector<Totals> perWorker(pool.threads());
    for (Totals& totals : perWorker) {
        totals.lines.assign(lineCount, LineTotals{});
        totals.entrySections.assign(matcher.entryCount(), 0);
    }
    const std::uint32_t variation = catalog.variation();
    // By chunk rather than by worker, since which worker takes a chunk can vary between runs while
    // the order of the chunks does not.
    std::vector<std::vector<ChartException>> exceptions(dealChunks);
    const bool done = forEveryDeal(holds, deals, pool, stop, [&](const DealVisit& v) {
        Totals& totals = perWorker[v.worker];
        const std::uint32_t weight = v.deal.weight;
        const HoldLines lines = holdLinesOf(matcher, catalog, v.deal.cards, v.subsets);
        const TablePaySquareSums squares(holds, v.subsets);
        const HoldMask best = bestHold(v.values, squares);
        // Uses the same values and squares as bestHold, so exact ties are settled from the same
        // figures in both choices.
        const ChartChoice choice = chartChoice(lines.first, v.values, squares);
        add(totals.perfect, weight, best, v.values[best]);
        add(totals.chart, weight, choice.hold, v.values[choice.hold]);
        // The empty hold's pay is already in the totals above. The deal has no line to credit, and
        // offTheChart must not be used as an index.
        if (choice.line == offTheChart) {
            totals.drawFiveWeight += weight;
        } else {
            // Forgotten, the line's holds fall to the next line each is on.
            std::array<std::uint32_t, holdCount> without = lines.first;
            for (HoldMask mask = 0; mask < holdCount; ++mask) {
                if (without[mask] == choice.line) without[mask] = lines.second[mask];
            }
            const ChartChoice forgotten = chartChoice(without, v.values, squares);
            // One bit per section in 32 bits, so section numbers must stay below 32.
            const std::uint32_t section = 1u << sectionOf(variation, v.deal.cards);
            LineTotals& line = totals.lines[choice.line];
            line.weight += weight;
            add(line.chart, weight, choice.hold, v.values[choice.hold]);
            add(line.perfect, weight, best, v.values[best]);
            add(line.forgotten, weight, forgotten.hold, v.values[forgotten.hold]);
            line.sections |= section;
            // Credits the entry of the hold actually played. Other holds on the same line may
            // match other entries, which get no section from this deal.
            totals.entrySections[lines.entry[choice.hold]] |= section;
        }
        // Compares pay, not masks: a chart hold that differs from the best one but pays the same
        // is no exception.
        if (compareExpectedPay(v.values[choice.hold], v.values[best]) < 0) {
            exceptions[v.chunk].push_back(ChartException{v.deal.cards, weight, choice.hold, best, v.values[choice.hold],
                                                         v.values[best], choice.line});
        }
    });
    // A stopped run has covered only some of the deals, so its sums are dropped rather than
    // scored.
    if (!done) return std::nullopt;

    // Integer sums: the same whichever worker took which chunk.
    Totals& all = perWorker[0];
    // Starts at 1 because worker 0's totals are the ones added to; counting them again would
    // double them.
    for (std::size_t w = 1; w < perWorker.size(); ++w) {
        add(all.chart, perWorker[w].chart);
        add(all.perfect, perWorker[w].perfect);
        all.drawFiveWeight += perWorker[w].drawFiveWeight;
        for (std::uint32_t l = 0; l < lineCount; ++l) {
            LineTotals& to = all.lines[l];
            const LineTotals& from = perWorker[w].lines[l];
            to.weight += from.weight;
            add(to.chart, from.chart);
            add(to.perfect, from.perfect);
            add(to.forgotten, from.forgotten);
            to.sections |= from.sections;
        }
        for (std::size_t e = 0; e < all.entrySections.size(); ++e) all.entrySections[e] |= perWorker[w].entrySections[e];
    }
    ChartScore score;
    const std::uint32_t deckSize = holds.game().deckSize();
    const auto dealCount = static_cast<double>(choose(deckSize, handSize));
    score.chartReturn = static_cast<double>(perDealAndCoin(all.chart, deckSize, coins));
    score.perfectReturn = static_cast<double>(perDealAndCoin(all.perfect, deckSize, coins));
    for (const LineTotals& line : all.lines) {
        // Share, forgetting and loss, in that order. Forgetting can be negative, when the holds
        // left without the line pay more than the one it plays. A line that plays no deal gets
        // zeros.
        score.lines.push_back(LineScore{static_cast<double>(line.weight) / dealCount,
                                        static_cast<double>(perDealAndCoin(minus(line.chart, line.forgotten), deckSize, coins)),
                                        static_cast<double>(perDealAndCoin(minus(line.perfect, line.chart), deckSize, coins)),
                                        line.sections});
    }
    score.entrySections = std::move(all.entrySections);
    score.drawFiveWeight = all.drawFiveWeight;
    // In deal order, so that equal costs keep one order whichever thread found them.
    for (auto& found : exceptions) {
        score.exceptions.insert(score.exceptions.end(), found.begin(), found.end());
        found = {};
    }
    // Cost is loss times weight, so a common small loss can come before a rare larger one: 0.02
    // coins over 12 deals costs 0.24, ahead of 0.05 over 4, which costs 0.2.
    std::stable_sort(score.exceptions.begin(), score.exceptions.end(),
                     [](const ChartException& a, const ChartException& b) { return a.cost() > b.cost(); });
    return score;
}

}  // namespace zarvik::strategy
