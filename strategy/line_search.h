// The search state of a chart's lines: every deal's holds with their losses, the lines, and the exact-in-doubles value of any move.
#pragma once

// What it minimises. Every canonical deal d, of weight w(d), plays the hold its first
// matching line gives (chart_rule.h); its loss is the best hold's expected pay less the
// played hold's. The search minimises the sum of w(d) times that loss over all deals,
// steered by floats: the exact score is worked out afterwards, in integers.
//
// What stays true between steps. The lines stand in `order_`, the draw-five line last.
// An atom is a pattern, or a pattern with discard conditions split from it; every hold of
// every deal is of exactly one live atom. A line holds atoms: a list line its own, a
// category line every atom of its category's patterns. For every deal, dealFirst_ and
// dealSecond_ are the first and second lines that some hold of it matches, with the least
// loss of the holds matching each, exactly as a fresh scan of its 32 holds finds them.
//
// What the stamps are for. A move is valued on the deals that hold an atom of what moves,
// and a deal holds several such atoms; a stamp per deal, bumped for every valuation, says
// whether the deal was met already in this one, so that each is counted once without
// clearing a table the size of all deals.

#include <algorithm>
#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "strategy/canonical_deals.h"
#include "strategy/chart_categories.h"
#include "strategy/chart_entry.h"
#include "strategy/hold_values.h"
#include "strategy/pattern_catalog.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

using LineId = std::uint16_t;
using AtomId = std::uint16_t;
inline constexpr std::uint32_t noLine = 0xFFFF;

class LineSearch {
    struct Line;

public:
    // Values every deal on the pool's threads; nothing when stopped.
    static std::unique_ptr<LineSearch> collect(const HoldValues& holds, const PatternCatalog& catalog,
                                             const ChartCategories& categories, const std::vector<WeightedDeal>& deals,
                                             WorkerPool& pool, std::stop_token stop);

    // ---- The chart as it stands ----
    const std::vector<LineId>& order() const { return order_; }
    bool isCategory(LineId line) const { return lines_[line].category.has_value(); }
    std::optional<CategoryId> category(LineId line) const { return lines_[line].category; }
    const std::vector<AtomId>& listed(LineId line) const { return lines_[line].atoms; }
    LineId drawFiveLine() const { return drawFive_; }
    // Lines as printed: each line once for every section whose deals play it.
    std::uint32_t printedLines() const;
    bool playedAnywhere(LineId line) const { return lines_[line].plays > 0; }
    // Σ w(d) × loss(d), in coins.
    double totalLoss() const;
    double totalWeight() const { return totalWeight_; }
    const ChartCategories& categories() const { return categories_; }
    std::uint32_t variation() const { return catalog_.variation(); }

    // ---- Atoms ----
    std::uint32_t atomCount() const { return static_cast<std::uint32_t>(atoms_.size()); }
    bool atomLive(AtomId atom) const { return atoms_[atom].live && atoms_[atom].end > atoms_[atom].begin; }
    ChartEntry entryOf(AtomId atom) const;
    PatternId patternOf(AtomId atom) const { return atoms_[atom].pattern; }
    bool holdsNothing(AtomId atom) const { return catalog_.pattern(atoms_[atom].pattern).cardCount() == 0; }
    std::uint32_t kindOf(AtomId atom) const { return atoms_[atom].kind; }
    std::optional<LineId> listLineOf(AtomId atom) const;
    // About the most that moving the atom's holds could save: on deals where one of them
    // pays more than the play, that difference; on deals that play one of them, what the
    // deal's second line would save.
    double potentialOf(AtomId atom) const;

    // ---- Valuing moves: the loss they save, in coins summed over weighted deals ----

    // Moving a whole line (or a category not yet on the chart) to each index of the order
    // without it; the last index, after the draw-five line, takes it off the chart.
    // `worker` names the caller's thread of the pool: valuations on distinct workers may run
    // side by side, never beside a move.
    struct BlockGains {
        std::vector<double> gain;            // by index
        std::vector<std::uint32_t> printed;  // by index: the sections whose deals would play it there
    };
    BlockGains blockGains(std::optional<LineId> line, std::optional<CategoryId> newCategory, std::uint32_t worker = 0) const;
    // The sections whose deals play the line: how many, and a bit for each.
    std::uint32_t printedOf(LineId line) const;
    std::uint32_t sectionsOf(LineId line) const;

    // A narrower category put where a category line stands, and the category line moved to
    // each index of the order without it at or after that one (the last takes it off).
    // `narrower` must hold only patterns of the line's category.
    // Each of several narrower categories, valued together: the line's deals are read once.
    std::vector<std::vector<double>> splitGains(LineId line, const std::vector<CategoryId>& narrower) const;

    // Moving the holds of an atom that meet `condition` (all of them without one) off their
    // list line, onto another list line of their kind, onto a new list line, or onto none.
    struct AtomGains {
        std::vector<double> join;     // by position: onto that line; a line that cannot take it gets -infinity
        std::vector<double> newLine;  // by index of the order: a new list line before the line there
        double none = 0;              // onto no list line: only its categories still hold it
    };
    AtomGains atomGains(AtomId atom, const std::optional<DiscardCondition>& condition, std::uint32_t maxListed,
                        std::uint32_t worker = 0) const;
    // The same for each of several conditions at once, in one pass over the atom's deals.
    std::vector<AtomGains> conditionGains(AtomId atom, const std::vector<DiscardCondition>& conditions,
                                          std::uint32_t maxListed) const;
    // Each part the holds meeting all its conditions.
    std::vector<AtomGains> conditionGains(AtomId atom, const std::vector<std::vector<DiscardCondition>>& parts,
                                          std::uint32_t maxListed) const;
    const std::vector<DiscardCondition>& conditionsOf(AtomId atom) const { return atoms_[atom].conditions; }

    // ---- Making moves ----
    void moveLine(LineId line, std::uint32_t index);  // index as blockGains numbers it
    LineId insertCategory(CategoryId category, std::uint32_t index);
    LineId insertList(const std::vector<AtomId>& atoms, std::uint32_t index);  // atoms of one kind, on no list yet
    std::uint32_t kindOfPattern(PatternId pattern) const { return categories_.kindOf(pattern); }
    void removeLine(LineId line);
    // A category line of at most `maxListed` atoms of one kind becomes a list line of them,
    // which plays alike; true when it did.
    bool listOut(LineId line, std::uint32_t maxListed);
    // Moves the atom's holds that meet the condition, split off as an atom of their own where
    // only some do: onto line `join` (a position) or a new line at `newIndex`, or off any list.
    // Returns the atom that moved.
    AtomId moveAtom(AtomId atom, const std::optional<DiscardCondition>& condition, std::optional<std::uint32_t> joinPosition,
                    std::optional<std::uint32_t> newIndex);

    // The lines and every deal's first two, to try a move and take it back; atoms are not
    // split while a snapshot is kept.
    struct Snapshot {
        std::vector<std::vector<LineId>> atomLines;
        std::vector<Line> lines;
        std::vector<LineId> order;
        std::vector<std::uint32_t> position;
        std::vector<std::uint16_t> dealFirst, dealSecond;
        std::vector<float> firstLoss, secondLoss;
    };
    Snapshot snapshot() const;
    void restore(Snapshot&& snapshot);

    // Moves are counted; a deal remembers the count when its first two lines last changed,
    // so that a valuation of an atom none of whose deals changed since need not be redone.
    std::uint64_t movesMade() const { return moves_; }
    bool changedSince(AtomId atom, std::uint64_t moves) const;

    // The workers that value moves side by side.
    WorkerPool& pool() { return *pool_; }
    std::stop_token stopToken() const { return stop_; }

private:
    LineSearch(const HoldValues& holds, const PatternCatalog& catalog, const ChartCategories& categories,
               const std::vector<WeightedDeal>& deals, WorkerPool& pool, std::stop_token stop);

    struct Atom {
        PatternId pattern = 0;
        std::vector<DiscardCondition> conditions;
        std::uint32_t kind = 0;
        std::uint32_t begin = 0, end = 0;  // its holds, in entries_
        bool live = true;
    };
    struct Line {
        std::optional<CategoryId> category;
        std::vector<AtomId> atoms;  // a list line's
        std::uint32_t kind = 0;     // a list line's
        bool live = true;
        std::uint32_t plays = 0;    // deals whose first line it is
        std::array<std::uint32_t, 6> sectionPlays{};
    };
    struct DealScan {
        std::uint32_t first = noLine, second = noLine;
        float firstLoss = 0, secondLoss = 0;
    };
    // Per worker: a stamp and a scratch value by deal, and the deals met. Stamps are 16 bits
    // to save memory; when they wrap, the table is cleared.
    struct Scratch {
        std::vector<std::uint16_t> stamp;
        std::vector<float> value;
        std::vector<std::uint16_t> otherStamp;  // a second mark per deal, for splits
        std::vector<float> other;
        std::uint16_t otherCurrent = 0;
        std::vector<std::uint32_t> met;
        std::uint16_t current = 0;
        bool meet(std::uint32_t deal, float loss) {  // true the first time in this valuation
            if (stamp[deal] == current) {
                value[deal] = std::min(value[deal], loss);
                return false;
            }
            stamp[deal] = current;
            value[deal] = loss;
            met.push_back(deal);
            return true;
        }
    };

    template <typename Moving>
    DealScan scanDeal(std::uint32_t deal, LineId without, Moving&& moving) const;
    DealScan scanDeal(std::uint32_t deal) const;
    // A scratch table lent for one valuation: at most scratchTables exist, however many
    // threads value moves, since each is as large as the deals.
    class Lease {
    public:
        Lease(const LineSearch& owner, Scratch& scratch) : owner_(owner), scratch_(scratch) {}
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Scratch& operator*() const { return scratch_; }
        Scratch* operator->() const { return &scratch_; }

    private:
        const LineSearch& owner_;
        Scratch& scratch_;
    };
    Lease lease() const;
    static void restamp(Scratch& s);
    // Sets every deal of the atoms' holds to what a fresh scan finds.
    void rescan(const std::vector<AtomId>& atoms);
    std::vector<AtomId> atomsOf(LineId line) const;
    std::vector<AtomId> atomsOfCategory(CategoryId category) const;
    void place(LineId line, std::uint32_t index);  // into the order without it
    void unplace(LineId line);
    void dropDeadLines();
    bool holdMeets(std::uint32_t entry, const DiscardCondition& condition) const;

    const HoldValues& holds_;
    const PatternCatalog& catalog_;
    const ChartCategories& categories_;
    const std::vector<WeightedDeal>& deals_;
    WorkerPool* pool_;
    std::stop_token stop_;

    std::vector<float> weight_;         // by deal
    std::vector<std::uint8_t> section_;  // by deal
    std::vector<AtomId> holdAtom_;      // by deal * 32 + hold
    std::vector<float> holdLoss_;       // by deal * 32 + hold
    std::vector<std::uint32_t> entries_;  // deal * 32 + hold, grouped by atom
    std::vector<float> entryLoss_;        // the same holds' losses, in the same order
    std::vector<Atom> atoms_;
    std::vector<std::vector<AtomId>> patternAtoms_;  // by catalog pattern: its live atoms
    std::vector<std::vector<LineId>> atomLines_;     // by atom: the lines that hold it
    std::vector<Line> lines_;
    std::vector<LineId> order_;
    std::vector<std::uint32_t> position_;  // by line; noLine off the order
    LineId drawFive_ = 0;
    std::vector<std::uint16_t> dealFirst_, dealSecond_;
    std::vector<float> firstLoss_, secondLoss_;
    std::vector<std::uint64_t> dealChanged_;  // by deal: movesMade() when its first two lines last changed
    std::uint64_t moves_ = 0;
    double totalWeight_ = 0;
    static constexpr std::size_t scratchTables = 8;
    mutable std::vector<Scratch> scratch_;
    mutable std::vector<Scratch*> freeScratch_;
    mutable std::mutex scratchMutex_;
    mutable std::condition_variable scratchFreed_;
};

}  // namespace zarvik::strategy
