// The search state of a chart's lines: every deal's holds with their losses, the lines, and the exact-in-doubles value of any move.
#include "strategy/line_search.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "engine/expect.h"
#include "strategy/chart_sections.h"
#include "strategy/deal_loop.h"

namespace zarvik::strategy {

namespace {

// Every deal has a loss for each of its holds, and an atom groups the holds of one pattern, later
// perhaps split by conditions. Lines hold atoms and stand in an order; a deal plays the first line
// that holds one of its holds, with the least loss among them. The editing methods change the
// lines and the order, then call rescan, which refreshes the cached first and second line of each
// deal touched. The gain methods read those caches to value a move at many places in one pass,
// without making it. Scratch tables are lent out under a mutex, so such valuations can run side by
// side.
constexpr double cannot = -std::numeric_limits<double>::infinity();
// Entry 67 is deal 2, hold 3. The tables filled in collect are indexed by deal * holdCount + hold,
// so holdCount has to stay equal to 1 << holdShift.
constexpr std::uint32_t holdShift = 5;  // entries are deal << 5 | hold

}  // namespace

LineSearch::LineSearch(const HoldValues& holds, const PatternCatalog& catalog, const ChartCategories& categories,
                       const std::vector<WeightedDeal>& deals, WorkerPool& pool, std::stop_token stop)
    : holds_(holds), catalog_(catalog), categories_(categories), deals_(deals), pool_(&pool), stop_(stop) {}

// Builds the whole state in dependency order: losses by deal, then the entries sorted by pattern,
// then one atom per pattern, and last the draw-five line, whose insertion scans every deal.
// Returns null if the pass over the deals did not finish.
std::unique_ptr<LineSearch> LineSearch::collect(const HoldValues& holds, const PatternCatalog& catalog,
                                              const ChartCategories& categories, const std::vector<WeightedDeal>& deals,
                                              WorkerPool& pool, std::stop_token stop) {
    // Atom ids start out as pattern ids, and noLine must stay free as a mark for none.
    ZARVIK_EXPECT(catalog.size() < noLine);
    std::unique_ptr<LineSearch> owned(new LineSearch(holds, catalog, categories, deals, pool, stop));
    LineSearch& s = *owned;
    const std::size_t dealCount = deals.size();
    s.weight_.resize(dealCount);
    s.section_.resize(dealCount);
    s.holdAtom_.resize(dealCount * holdCount);
    s.holdLoss_.resize(dealCount * holdCount);
    const std::uint32_t variation = catalog.variation();
    // Each visit writes only the slots of its own deal index, so visits running on several threads
    // need no lock between them.
    const bool done = forEveryDeal(holds, deals, pool, stop, [&](const DealVisit& v) {
        const auto patterns = catalog.patternsOf(v.deal.cards, v.subsets);
        std::array<double, holdCount> pays{};
        double best = 0;
        for (HoldMask mask = 0; mask < holdCount; ++mask) {
            pays[mask] = v.values[mask].expectedPay();
            best = std::max(best, pays[mask]);
        }
        const std::size_t at = v.index * holdCount;
        for (HoldMask mask = 0; mask < holdCount; ++mask) {
            s.holdAtom_[at + mask] = patterns[mask];
            // A loss is what the hold pays less than the deal's best hold: with a best of 1.5, a
            // hold that pays 1.25 loses 0.25 and the best itself loses 0.
            s.holdLoss_[at + mask] = static_cast<float>(best - pays[mask]);
        }
        s.weight_[v.index] = static_cast<float>(v.deal.weight);
        s.section_[v.index] = static_cast<std::uint8_t>(sectionOf(variation, v.deal.cards));
    });
    if (!done) return nullptr;
    for (const float w : s.weight_) s.totalWeight_ += w;

    // One atom per pattern to begin with, its holds side by side.
    s.atoms_.resize(catalog.size());
    // A counting sort of the holds by pattern. Counts are kept one slot up, so that after the
    // running sum counts[p] is where pattern p begins and counts[p + 1] where it ends: sizes 2, 0,
    // 3 give 0, 2, 2, 5, and pattern 2 owns entries 2 to 4.
    std::vector<std::uint32_t> counts(catalog.size() + 1, 0);
    for (const AtomId atom : s.holdAtom_) ++counts[atom + 1];
    for (std::size_t i = 1; i < counts.size(); ++i) counts[i] += counts[i - 1];
    s.entries_.resize(s.holdAtom_.size());
    s.entryLoss_.resize(s.holdAtom_.size());
    // The write cursors are a copy, because counts itself is still needed for the atoms' ranges
    // below.
    std::vector<std::uint32_t> fill(counts.begin(), counts.end() - 1);
    // Going through the entries in rising order leaves each atom's range sorted by deal.
    // potentialOf and conditionGains rely on this to take all of a deal's holds together.
    for (std::uint32_t e = 0; e < s.holdAtom_.size(); ++e) {
        const std::uint32_t k = fill[s.holdAtom_[e]]++;
        s.entries_[k] = e;
        s.entryLoss_[k] = s.holdLoss_[e];
    }
    s.patternAtoms_.resize(catalog.size());
    for (PatternId p = 0; p < catalog.size(); ++p) {
        // At this point atom p is pattern p, with no conditions. That stops being so once moveAtom
        // splits an atom, so later code has to go through patternAtoms_.
        s.atoms_[p] = Atom{p, {}, categories.kindOf(p), counts[p], counts[p + 1], true};
        s.patternAtoms_[p] = {static_cast<AtomId>(p)};
    }
    s.atomLines_.resize(s.atoms_.size());
    s.scratch_.resize(scratchTables);
    for (Scratch& table : s.scratch_) {
        table.stamp.assign(dealCount, 0);
        s.freeScratch_.push_back(&table);
    }
    // With no line recorded yet, the first rescan knows that there is no old line whose play
    // counts it should lower.
    s.dealFirst_.assign(dealCount, noLine);
    s.dealSecond_.assign(dealCount, noLine);
    s.firstLoss_.assign(dealCount, 0);
    s.secondLoss_.assign(dealCount, 0);
    s.dealChanged_.assign(dealCount, 0);

    // The draw-five line, which every deal matches with its empty hold, stands last throughout.
    const auto nothing = catalog.find(HoldPattern{});
    CategoryId drawFive = 0;
    for (CategoryId c = 0; c < categories.size(); ++c) {
        // The draw-five category is the one whose only pattern is the empty hold.
        if (categories[c].patterns == std::vector<PatternId>{*nothing}) drawFive = c;
    }
    // This first insertion gives every deal a line to play. rescan counts on that, since it raises
    // the counts of the first line it finds without checking for noLine.
    s.drawFive_ = s.insertCategory(drawFive, 0);
    return owned;
}

// Copies the lines, their order and what each deal plays. Atoms, their entry ranges and holdAtom_
// are not part of it.
LineSearch::Snapshot LineSearch::snapshot() const {
    return Snapshot{atomLines_, lines_, order_, position_, dealFirst_, dealSecond_, firstLoss_, secondLoss_};
}

// Uses the snapshot up by moving out of it. The move counter is not put back but goes on rising,
// so changedSince, asked with a count taken before the restore, answers true for an atom with any
// holds.
void LineSearch::restore(Snapshot&& s) {
    atomLines_ = std::move(s.atomLines);
    lines_ = std::move(s.lines);
    order_ = std::move(s.order);
    position_ = std::move(s.position);
    dealFirst_ = std::move(s.dealFirst);
    dealChanged_.assign(dealChanged_.size(), ++moves_);  // every valuation is stale again
    dealSecond_ = std::move(s.dealSecond);
    firstLoss_ = std::move(s.firstLoss);
    secondLoss_ = std::move(s.secondLoss);
}

// Blocks until a table is free. A thread that already has a lease must not ask for another: if all
// the tables were lent to threads waiting like this, none would come back.
LineSearch::Lease LineSearch::lease() const {
    std::unique_lock lock(scratchMutex_);
    scratchFreed_.wait(lock, [&] { return !freeScratch_.empty(); });
    Scratch& s = *freeScratch_.back();
    freeScratch_.pop_back();
    // The table is out of the free list by now and belongs to this caller alone, so it can be
    // restamped without holding up others.
    lock.unlock();
    restamp(s);
    return Lease(*this, s);
}

// The table goes back under the lock, and the lock is let go before the notice so that the woken
// thread can take it at once.
LineSearch::Lease::~Lease() {
    {
        const std::lock_guard lock(owner_.scratchMutex_);
        owner_.freeScratch_.push_back(&scratch_);
    }
    owner_.scratchFreed_.notify_one();
}

// Empties the table without touching each deal: raising the current stamp makes all the older
// stamps count as unset.
void LineSearch::restamp(Scratch& s) {
    if (s.value.empty()) s.value.assign(s.stamp.size(), 0);
    // When the counter wraps to 0, very old stamps could match again, so all are cleared and
    // counting restarts at 1, which keeps 0 for a deal never stamped.
    if (++s.current == 0) {
        std::fill(s.stamp.begin(), s.stamp.end(), 0);
        s.current = 1;
    }
    s.met.clear();
}

ChartEntry LineSearch::entryOf(AtomId atom) const {
    return ChartEntry{catalog_.pattern(atoms_[atom].pattern), atoms_[atom].conditions};
}

// An atom can be on several category lines but on at most one list line, which insertList, listOut
// and moveAtom keep true, so the first one found is the answer.
std::optional<LineId> LineSearch::listLineOf(AtomId atom) const {
    for (const LineId line : atomLines_[atom]) {
        if (!lines_[line].category) return line;
    }
    return std::nullopt;
}

// A line counts once for each section in which some deal plays it: one played in three sections
// adds 3, and one no deal plays adds nothing.
std::uint32_t LineSearch::printedLines() const {
    std::uint32_t printed = 0;
    for (const LineId line : order_) {
        for (const std::uint32_t plays : lines_[line].sectionPlays) printed += plays > 0 ? 1 : 0;
    }
    return printed;
}

double LineSearch::totalLoss() const {
    double loss = 0;
    for (std::size_t d = 0; d < weight_.size(); ++d) loss += static_cast<double>(weight_[d]) * firstLoss_[d];
    return loss;
}

// Adds up, deal by deal, what the atom could win at best. Each deal is taken alone, though no
// single place in the order need suit them all. A deal that plays a loss of 0.5 where the atom
// offers 0.25 adds 0.25 times its weight; one that would get worse adds nothing.
double LineSearch::potentialOf(AtomId atom) const {
    const Atom& a = atoms_[atom];
    double potential = 0;
    for (std::uint32_t k = a.begin; k < a.end;) {
        const std::uint32_t d = entries_[k] >> holdShift;
        float least = entryLoss_[k];
        for (; k < a.end && (entries_[k] >> holdShift) == d; ++k) least = std::min(least, entryLoss_[k]);
        // Comparing floats with == is exact here, because firstLoss_ and entryLoss_ both hold
        // copies of the same stored losses and neither is computed again.
        const auto& on = atomLines_[atom];
        // Played, it could give way to the deal's second line; else take the deal's play.
        const bool played = least == firstLoss_[d] && std::find(on.begin(), on.end(), dealFirst_[d]) != on.end();
        const float better = played ? (dealSecond_[d] == noLine ? 0 : firstLoss_[d] - secondLoss_[d]) : firstLoss_[d] - least;
        potential += static_cast<double>(weight_[d]) * std::max(0.0f, better);
    }
    return potential;
}

// Finds a deal's first and second line, leaving out the line `without` for just those holds that
// `moving` accepts; its other holds still count. Say a hold on the line at place 5 loses 0.2, one
// on the line at place 2 loses 0.1, and another on place 5 loses 0.05: the result is place 2 with
// 0.1, then place 5 with 0.05.
template <typename Moving>
LineSearch::DealScan LineSearch::scanDeal(std::uint32_t deal, LineId without, Moving&& moving) const {
    // One pass: the line first in the order and the one after it, each with the least loss
    // of the holds that it holds.
    DealScan scan;
    std::uint32_t firstAt = noLine, secondAt = noLine;
    const std::uint32_t base = deal << holdShift;
    for (std::uint32_t h = 0; h < holdCount; ++h) {
        const std::uint32_t e = base + h;
        const float loss = holdLoss_[e];
        const bool leaves = without != noLine && moving(e);
        for (const LineId line : atomLines_[holdAtom_[e]]) {
            if (leaves && line == without) continue;
            const std::uint32_t at = position_[line];
            if (at < firstAt) {
                // The old first line becomes the second, and must be copied with its loss before
                // it is overwritten.
                secondAt = firstAt;
                scan.second = scan.first;
                scan.secondLoss = scan.firstLoss;
                firstAt = at;
                scan.first = line;
                scan.firstLoss = loss;
            } else if (at == firstAt) {
                // Several of the deal's holds can be on one line; the deal then plays the best of
                // them.
                scan.firstLoss = std::min(scan.firstLoss, loss);
            } else if (at < secondAt) {
                secondAt = at;
                scan.second = line;
                scan.secondLoss = loss;
            } else if (at == secondAt) {
                scan.secondLoss = std::min(scan.secondLoss, loss);
            }
        }
    }
    return scan;
}

LineSearch::DealScan LineSearch::scanDeal(std::uint32_t deal) const {
    return scanDeal(deal, static_cast<LineId>(noLine), [](std::uint32_t) { return false; });
}

// A pattern that has been split has several atoms, and a category takes in all of them.
std::vector<AtomId> LineSearch::atomsOfCategory(CategoryId category) const {
    std::vector<AtomId> atoms;
    for (const PatternId p : categories_[category].patterns) atoms.insert(atoms.end(), patternAtoms_[p].begin(), patternAtoms_[p].end());
    return atoms;
}

// A category line keeps no atom list of its own. Working it out afresh each time means that later
// splits of its patterns are picked up without touching the line.
std::vector<AtomId> LineSearch::atomsOf(LineId line) const {
    return lines_[line].category ? atomsOfCategory(*lines_[line].category) : lines_[line].atoms;
}

// The low bits of the entry are the hold and the rest is the deal, so the discards can be worked
// out again from the entry alone.
bool LineSearch::holdMeets(std::uint32_t entry, const DiscardCondition& condition) const {
    const WeightedDeal& deal = deals_[entry >> holdShift];
    return conditionHolds(condition, heldCardsOf(catalog_.variation(), deal.cards, entry & (holdCount - 1)).discards);
}

std::uint32_t LineSearch::printedOf(LineId line) const {
    std::uint32_t printed = 0;
    for (const std::uint32_t plays : lines_[line].sectionPlays) printed += plays > 0 ? 1 : 0;
    return printed;
}

// Bit s is set when some deal of section s plays the line: plays in sections 0 and 3 give 9.
std::uint32_t LineSearch::sectionsOf(LineId line) const {
    std::uint32_t sections = 0;
    for (std::uint32_t s = 0; s < lines_[line].sectionPlays.size(); ++s) sections |= lines_[line].sectionPlays[s] > 0 ? 1u << s : 0;
    return sections;
}

// Values a whole line at every index of the order without it, be it a line already standing or a
// category not yet on the chart. Taking the line out gives a base change; each deal then adds a
// step at the index of the line it would otherwise play, and a sum from the end turns the steps
// into gains.
LineSearch::BlockGains LineSearch::blockGains(std::optional<LineId> line, std::optional<CategoryId> newCategory,
                                              std::uint32_t worker) const {
    (void)worker;
    const Lease lent = lease();
    Scratch& s = *lent;
    const std::vector<AtomId> atoms = line ? atomsOf(*line) : atomsOfCategory(*newCategory);
    for (const AtomId atom : atoms) {
        for (std::uint32_t k = atoms_[atom].begin; k < atoms_[atom].end; ++k) s.meet(entries_[k] >> holdShift, entryLoss_[k]);
    }
    const std::uint32_t blockAt = line ? position_[*line] : noLine;
    // The indexes count places among the other lines, so a line that already stands is not
    // counted.
    const auto n = static_cast<std::uint32_t>(order_.size() - (line ? 1 : 0));
    std::vector<double> steps(n + 1, 0);
    std::vector<std::uint32_t> sections(n + 1, 0);
    double base = 0;
    for (const std::uint32_t d : s.met) {
        const bool firstIsBlock = line && dealFirst_[d] == *line;
        // A deal that plays the block now would fall back on its second line; any other deal keeps
        // its first, and the base change for it is 0.
        const std::uint32_t other = firstIsBlock ? dealSecond_[d] : dealFirst_[d];
        const float otherLoss = firstIsBlock ? secondLoss_[d] : firstLoss_[d];
        const double w = weight_[d];
        base += w * (static_cast<double>(firstLoss_[d]) - otherLoss);
        // Lines behind the block move up by one when it is taken out: with the block at 3, the
        // line at 5 becomes index 4.
        const std::uint32_t at = other == noLine ? n : position_[other] - (position_[other] > blockAt && line ? 1 : 0);
        // The block gets this deal only when it stands at or before `at`. With weight 2, an other
        // loss of 0.5 at index 1 and 0.2 in the block, the gain is 0.6 at indexes 0 and 1 and
        // nothing from 2 on.
        steps[at] += w * (static_cast<double>(otherLoss) - s.value[d]);
        sections[at] |= 1u << section_[d];
    }
    // Standing at index j, the block comes before every line from j on.
    BlockGains gains{std::vector<double>(n + 1, 0), std::vector<std::uint32_t>(n + 1, 0)};
    double running = 0;
    std::uint32_t played = 0;
    // The running sum goes from the back, so that at j it holds the steps of every deal whose
    // other line is at j or later.
    for (std::uint32_t j = n + 1; j-- > 0;) {
        running += steps[j];
        played |= j < n ? sections[j] : 0;
        gains.gain[j] = base + running;
        gains.printed[j] = static_cast<std::uint32_t>(std::popcount(played));
    }
    return gains;
}

// For each narrower category, values leaving that category at the line's present place while the
// line itself moves to index j. The narrower category is looked up only among the line's own
// atoms, so patterns outside the line add nothing.
std::vector<std::vector<double>> LineSearch::splitGains(LineId line, const std::vector<CategoryId>& narrower) const {
    const Lease lent = lease();
    Scratch& s = *lent;
    const std::vector<AtomId> atoms = atomsOf(line);
    for (const AtomId atom : atoms) {
        for (std::uint32_t k = atoms_[atom].begin; k < atoms_[atom].end; ++k) s.meet(entries_[k] >> holdShift, entryLoss_[k]);
    }
    const std::uint32_t blockAt = position_[line];
    const auto n = static_cast<std::uint32_t>(order_.size() - 1);
    // Without the line, a deal plays `other` at index `at` of the order without it.
    auto without = [&](std::uint32_t d, std::uint32_t& at, float& otherLoss) {
        const bool firstIsBlock = dealFirst_[d] == line;
        const std::uint32_t other = firstIsBlock ? dealSecond_[d] : dealFirst_[d];
        otherLoss = firstIsBlock ? secondLoss_[d] : firstLoss_[d];
        at = other == noLine ? n : position_[other] - (position_[other] > blockAt ? 1 : 0);
    };
    // The line moved alone: the curve every split starts from.
    std::vector<double> steps(n + 1, 0);
    double base = 0;
    for (const std::uint32_t d : s.met) {
        std::uint32_t at = 0;
        float otherLoss = 0;
        without(d, at, otherLoss);
        const double w = weight_[d];
        base += w * (static_cast<double>(firstLoss_[d]) - otherLoss);
        steps[at] += w * (static_cast<double>(otherLoss) - s.value[d]);
    }
    // The second table is made on the first use of this scratch and kept with it, so tables that
    // never serve here do not pay for it.
    if (s.otherStamp.empty()) {
        s.otherStamp.assign(s.stamp.size(), 0);
        s.other.assign(s.stamp.size(), 0);
    }
    std::vector<std::vector<double>> all;
    std::vector<std::uint32_t> met;
    for (const CategoryId narrow : narrower) {
        // A deal of the narrower category that no line before the line's place takes plays
        // it there, wherever the line goes.
        if (++s.otherCurrent == 0) {
            std::fill(s.otherStamp.begin(), s.otherStamp.end(), 0);
            s.otherCurrent = 1;
        }
        met.clear();
        for (const AtomId atom : atoms) {
            if (!categories_.contains(narrow, atoms_[atom].pattern)) continue;
            for (std::uint32_t k = atoms_[atom].begin; k < atoms_[atom].end; ++k) {
                const std::uint32_t d = entries_[k] >> holdShift;
                if (s.otherStamp[d] != s.otherCurrent) {
                    s.otherStamp[d] = s.otherCurrent;
                    // A second stamp table holds the narrower category's least loss per deal,
                    // since s.value must keep the whole line's loss for the subtraction below.
                    s.other[d] = entryLoss_[k];
                    met.push_back(d);
                } else {
                    s.other[d] = std::min(s.other[d], entryLoss_[k]);
                }
            }
        }
        // Each category starts from its own copy of the plain curve, so that its corrections do
        // not leak into the next one.
        std::vector<double> narrowSteps = steps;
        double narrowBase = base;
        for (const std::uint32_t d : met) {
            std::uint32_t at = 0;
            float otherLoss = 0;
            without(d, at, otherLoss);
            // An earlier line takes this deal before either part can. Its step on the plain curve
            // reaches only indexes before the line's place, and those are ruled out below.
            if (at < blockAt) continue;
            const double w = weight_[d];
            // In place of what the line alone would give this deal.
            narrowBase += w * (static_cast<double>(otherLoss) - s.other[d]);
            narrowSteps[at] -= w * (static_cast<double>(otherLoss) - s.value[d]);
        }
        std::vector<double> gains(n + 1, 0);
        double running = 0;
        for (std::uint32_t j = n + 1; j-- > 0;) {
            running += narrowSteps[j];
            gains[j] = narrowBase + running;
        }
        // In front of its old place the line would take the narrower category's deals itself, so
        // the split has no meaning there.
        for (std::uint32_t j = 0; j < blockAt; ++j) gains[j] = cannot;
        all.push_back(std::move(gains));
    }
    return all;
}

LineSearch::AtomGains LineSearch::atomGains(AtomId atom, const std::optional<DiscardCondition>& condition,
                                            std::uint32_t maxListed, std::uint32_t worker) const {
    (void)worker;
    if (condition) return conditionGains(atom, std::vector<DiscardCondition>{*condition}, maxListed)[0];
    return conditionGains(atom, std::vector<std::vector<DiscardCondition>>{}, maxListed)[0];
}

// Each condition becomes a part of its own, so the answers come back in the order of the
// conditions. An empty list gives one answer, for the whole atom.
std::vector<LineSearch::AtomGains> LineSearch::conditionGains(AtomId atom, const std::vector<DiscardCondition>& conditions,
                                                              std::uint32_t maxListed) const {
    std::vector<std::vector<DiscardCondition>> parts;
    for (const DiscardCondition& c : conditions) parts.push_back({c});
    return conditionGains(atom, parts, maxListed);
}

// Values taking an atom, or just its holds that meet all of a part's conditions, off its list
// line. One pass over the deals serves every part, and for each it gives the gain of going to no
// list line, of a new line at each index, and of joining each line that stands. Category lines
// that hold the atom keep it throughout.
std::vector<LineSearch::AtomGains> LineSearch::conditionGains(AtomId atom, const std::vector<std::vector<DiscardCondition>>& conditions,
                                                              std::uint32_t maxListed) const {
    const Atom& a = atoms_[atom];
    const std::optional<LineId> from = listLineOf(atom);
    const LineId without = from ? *from : static_cast<LineId>(noLine);
    const std::uint32_t fromAt = from ? position_[*from] : noLine;
    // Unlike in blockGains, the list line stays in the order, so the indexes here are those of the
    // order as it is.
    const auto n = static_cast<std::uint32_t>(order_.size());
    const std::size_t parts = std::max<std::size_t>(conditions.size(), 1);  // no condition: every hold moves
    constexpr float none = std::numeric_limits<float>::infinity();
    // One flat row of n + 1 steps for each part; part p has index i at p * (n + 1) + i.
    std::vector<double> base(parts, 0), steps(parts * (n + 1), 0), onto(parts * (n + 1), 0);
    std::array<Discards, holdCount> discards{};
    std::array<float, holdCount> losses{};
    // The atom's holds lie in deal order: each deal's side by side.
    for (std::uint32_t k = a.begin; k < a.end;) {
        const std::uint32_t d = entries_[k] >> holdShift;
        std::uint32_t count = 0;
        for (; k < a.end && (entries_[k] >> holdShift) == d; ++k, ++count) {
            losses[count] = entryLoss_[k];
            if (!conditions.empty()) discards[count] = heldCardsOf(catalog_.variation(), deals_[d].cards, entries_[k] & (holdCount - 1)).discards;
        }
        // One pass: the first line once the atom's holds leave the list line, and the least
        // loss of the other holds on that line.
        std::uint32_t restAt = noLine;
        float restLoss = 0, listOthers = none;
        const std::uint32_t first = d << holdShift;
        for (std::uint32_t h = 0; h < holdCount; ++h) {
            const AtomId held = holdAtom_[first + h];
            const float loss = holdLoss_[first + h];
            for (const LineId line : atomLines_[held]) {
                if (line == without) {
                    if (held == atom) continue;
                    listOthers = std::min(listOthers, loss);
                }
                const std::uint32_t at = position_[line];
                if (at < restAt) {
                    restAt = at;
                    restLoss = loss;
                } else if (at == restAt) {
                    restLoss = std::min(restLoss, loss);
                }
            }
        }
        const double w = weight_[d];
        for (std::size_t part = 0; part < parts; ++part) {
            float moved = none, stays = listOthers;
            for (std::uint32_t i = 0; i < count; ++i) {
                const bool moves = conditions.empty() ||
                                   std::all_of(conditions[part].begin(), conditions[part].end(),
                                               [&](const DiscardCondition& c) { return conditionHolds(c, discards[i]); });
                (moves ? moved : stays) = std::min(moves ? moved : stays, losses[i]);
            }
            // No hold of this deal moves under this part, so nothing changes for the deal.
            if (moved == none) continue;
            // Without the moving holds the list line still comes first if it stands before
            // the rest and holds some other hold of the deal.
            std::uint32_t at = restAt == noLine ? n : restAt;
            float other = restLoss;
            if (fromAt < at && stays != none) {
                at = fromAt;
                other = stays;
            }
            base[part] += w * (static_cast<double>(firstLoss_[d]) - other);
            steps[part * (n + 1) + at] += w * (static_cast<double>(other) - moved);
            // Joining the very line the deal falls back on only adds a choice there, so it cannot
            // make the deal worse. With 0.3 on that line and 0.5 moving in, a new line in front of
            // it would cost 0.2, while joining it costs nothing.
            onto[part * (n + 1) + at] += w * (static_cast<double>(other) - std::min(other, moved));
        }
    }
    std::vector<AtomGains> all(parts);
    for (std::size_t part = 0; part < parts; ++part) {
        AtomGains& gains = all[part];
        gains.none = base[part];
        gains.newLine.assign(n + 1, 0);
        gains.join.assign(n, cannot);
        double running = 0;
        for (std::uint32_t j = n + 1; j-- > 0;) {
            // Joining is worked out before this index's step is added: deals that fall back on
            // later lines count in full, while those that fall back on this very line count
            // through `onto`.
            if (j < n) {
                const Line& line = lines_[order_[j]];
                // Only a list line of the same kind with room left can be joined. The atom's own
                // list line passes even when full, since the atom is already counted in it.
                const bool fits = !line.category && line.kind == a.kind &&
                                  (line.atoms.size() < maxListed || (from && *from == order_[j]));
                if (fits) gains.join[j] = base[part] + running + onto[part * (n + 1) + j];
            }
            running += steps[part * (n + 1) + j];
            gains.newLine[j] = base[part] + running;
        }
        gains.newLine[n] = cannot;  // after the draw-five line nothing is played
    }
    return all;
}

// The line must already be in lines_, because position_ is sized from it. Each place after the
// inserted one shifts, so all positions are written again.
void LineSearch::place(LineId line, std::uint32_t index) {
    order_.insert(order_.begin() + index, line);
    position_.resize(lines_.size(), noLine);
    for (std::uint32_t i = 0; i < order_.size(); ++i) position_[order_[i]] = i;
}

void LineSearch::unplace(LineId line) {
    order_.erase(std::find(order_.begin(), order_.end(), line));
    // noLine sorts behind every real place, so a line off the chart cannot come first in a scan.
    position_[line] = noLine;
    for (std::uint32_t i = 0; i < order_.size(); ++i) position_[order_[i]] = i;
}

// Tells whether a value worked out for the atom at move count `moves` may be out of date: true
// once any deal with a hold in the atom has had a new first or second line or a new loss on
// either. An atom without holds never changes.
bool LineSearch::changedSince(AtomId atom, std::uint64_t moves) const {
    const Atom& a = atoms_[atom];
    for (std::uint32_t k = a.begin; k < a.end; ++k) {
        if (dealChanged_[entries_[k] >> holdShift] > moves) return true;
    }
    return false;
}

// Must follow every change to the order or to atomLines_ that can alter play, with the atoms of
// the line that changed. Deals with no hold in them keep their lines, because the other lines keep
// their order among themselves.
void LineSearch::rescan(const std::vector<AtomId>& atoms) {
    ++moves_;
    const Lease lent = lease();
    Scratch& s = *lent;
    for (const AtomId atom : atoms) {
        for (std::uint32_t k = atoms_[atom].begin; k < atoms_[atom].end; ++k) {
            // Only the list of deals met is wanted, so that a deal with several of these holds is
            // scanned once; the loss passed is not read.
            s.meet(entries_[k] >> holdShift, 0);
        }
    }
    for (const std::uint32_t d : s.met) {
        const DealScan scan = scanDeal(d);
        if (scan.first != dealFirst_[d] || scan.second != dealSecond_[d] || scan.firstLoss != firstLoss_[d] ||
            scan.secondLoss != secondLoss_[d]) {
            dealChanged_[d] = moves_;
        }
        // The counts of the old line go down before it is overwritten. That line may be off the
        // chart by now, but its slot in lines_ stays, so the id is still good.
        if (dealFirst_[d] != noLine) {
            --lines_[dealFirst_[d]].plays;
            --lines_[dealFirst_[d]].sectionPlays[section_[d]];
        }
        dealFirst_[d] = static_cast<std::uint16_t>(scan.first);
        dealSecond_[d] = static_cast<std::uint16_t>(scan.second);
        firstLoss_[d] = scan.firstLoss;
        secondLoss_[d] = scan.secondLoss;
        ++lines_[scan.first].plays;
        ++lines_[scan.first].sectionPlays[section_[d]];
    }
}

void LineSearch::dropDeadLines() {
    // A line no deal plays changes nothing where it stands; off the chart it may still have
    // been some deal's second line, so those deals are scanned again.
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (const LineId line : order_) {
            // The draw-five line stays even when nothing plays it, as the last resort of every
            // deal.
            if (line == drawFive_ || lines_[line].plays > 0) continue;
            // removeLine edits order_ and itself calls back into this method, so the loop over
            // order_ cannot go on and starts again from the front.
            removeLine(line);
            dropped = true;
            break;
        }
    }
}

// The line has to be in lines_ and on its atoms before it is placed and the deals are scanned. If
// no deal comes to play it, it is dropped before the return, and the id then names a line that is
// off the chart.
LineId LineSearch::insertCategory(CategoryId category, std::uint32_t index) {
    const auto id = static_cast<LineId>(lines_.size());
    ZARVIK_EXPECT(id < noLine);
    lines_.push_back(Line{category, {}, 0, true, 0, {}});
    const std::vector<AtomId> atoms = atomsOfCategory(category);
    for (const AtomId atom : atoms) atomLines_[atom].push_back(id);
    place(id, index);
    rescan(atoms);
    if (id != drawFive_ && !order_.empty() && lines_.size() > 1) dropDeadLines();
    return id;
}

// The atoms must be of one kind and on no list line yet. The check runs while they are being
// added, so an atom given twice fails it too. As with a category, the line may already be dropped
// when the id is returned.
LineId LineSearch::insertList(const std::vector<AtomId>& atoms, std::uint32_t index) {
    const auto id = static_cast<LineId>(lines_.size());
    ZARVIK_EXPECT(id < noLine && !atoms.empty());
    lines_.push_back(Line{std::nullopt, atoms, atoms_[atoms[0]].kind, true, 0, {}});
    for (const AtomId atom : atoms) {
        ZARVIK_EXPECT(atoms_[atom].kind == atoms_[atoms[0]].kind && !listLineOf(atom));
        atomLines_[atom].push_back(id);
    }
    place(id, index);
    rescan(atoms);
    dropDeadLines();
    return id;
}

void LineSearch::removeLine(LineId line) {
    ZARVIK_EXPECT(line != drawFive_);
    // A copy taken first, because the line's own atom list is cleared below and the rescan still
    // needs it.
    const std::vector<AtomId> atoms = atomsOf(line);
    unplace(line);
    for (const AtomId atom : atoms) {
        auto& held = atomLines_[atom];
        held.erase(std::remove(held.begin(), held.end(), line), held.end());
    }
    lines_[line].live = false;
    lines_[line].atoms.clear();
    rescan(atoms);
    dropDeadLines();
}

// Turns a category line into a list of its atoms in the same place. Refuses, with nothing changed,
// when no atom has holds, there are more than maxListed, their kinds differ or one is already on a
// list line. No rescan is needed, since the atoms left out have no holds and every deal plays as
// before.
bool LineSearch::listOut(LineId line, std::uint32_t maxListed) {
    Line& l = lines_[line];
    if (!l.category || line == drawFive_) return false;
    std::vector<AtomId> atoms;
    for (const AtomId atom : atomsOfCategory(*l.category)) {
        if (atoms_[atom].end > atoms_[atom].begin) atoms.push_back(atom);
    }
    if (atoms.empty() || atoms.size() > maxListed) return false;
    const std::uint32_t kind = atoms_[atoms[0]].kind;
    for (const AtomId atom : atoms) {
        if (atoms_[atom].kind != kind || listLineOf(atom)) return false;
    }
    // Atoms no deal holds leave the line: it holds only what it lists.
    for (const AtomId atom : atomsOfCategory(*l.category)) {
        if (atoms_[atom].end > atoms_[atom].begin) continue;
        auto& held = atomLines_[atom];
        held.erase(std::remove(held.begin(), held.end(), line), held.end());
    }
    l.category.reset();
    l.atoms = std::move(atoms);
    l.kind = kind;
    return true;
}

// The index counts places in the order without the line. With 5 lines, index 3 is just before the
// last of the others, and index 4 or more takes the line off the chart.
void LineSearch::moveLine(LineId line, std::uint32_t index) {
    // The order without the line has order_.size() - 1 lines; that index is after them all.
    if (index + 1 >= order_.size()) {
        removeLine(line);
        return;
    }
    unplace(line);
    place(line, index);
    rescan(atomsOf(line));
    dropDeadLines();
}

// Takes an atom, or its holds that meet a condition, off its list line and puts it on the line at
// joinPosition, on a new line at newIndex, or on no list line if neither is given. Returns the
// atom that moved, which is a new id when the atom had to be split.
AtomId LineSearch::moveAtom(AtomId atom, const std::optional<DiscardCondition>& condition,
                            std::optional<std::uint32_t> joinPosition, std::optional<std::uint32_t> newIndex) {
    const std::optional<LineId> from = listLineOf(atom);
    // The place is turned into an id now, before any change to the order can shift it.
    const std::optional<LineId> onto = joinPosition ? std::optional<LineId>(order_[*joinPosition]) : std::nullopt;
    AtomId moving = atom;
    if (condition) {
        // The holds that meet the condition go first in the atom's range.
        Atom& a = atoms_[atom];
        // Both groups keep the order they had, so each part's range is still sorted by deal after
        // the split.
        std::vector<std::pair<std::uint32_t, float>> meets, rest;
        for (std::uint32_t k = a.begin; k < a.end; ++k) {
            (holdMeets(entries_[k], *condition) ? meets : rest).emplace_back(entries_[k], entryLoss_[k]);
        }
        std::uint32_t k = a.begin;
        for (const auto& part : {meets, rest}) {
            for (const auto& [e, loss] : part) {
                entries_[k] = e;
                entryLoss_[k++] = loss;
            }
        }
        // With a range from 10 to 18 and 3 holds that meet the condition, the parts are 10 to 13
        // and 13 to 18, each end left out. If all of them meet it, the atom moves whole and gains
        // no condition.
        const auto split = static_cast<std::uint32_t>(a.begin + meets.size());
        if (split == a.begin) return atom;  // none meets it: nothing moves
        if (split < a.end) {
            ZARVIK_EXPECT(atoms_.size() + 2 < noLine);
            const auto meetsId = static_cast<AtomId>(atoms_.size());
            const auto restId = static_cast<AtomId>(atoms_.size() + 1);
            Atom meeting{a.pattern, a.conditions, a.kind, a.begin, split, true};
            Atom others{a.pattern, a.conditions, a.kind, split, a.end, true};
            meeting.conditions.push_back(*condition);
            // The opposite condition on the rest keeps the two parts' printed entries from
            // covering the same hold.
            others.conditions.push_back(opposite(*condition));
            atoms_[atom].live = false;
            // Adding to atoms_ may move its storage, so `a` must not be used from here on; both
            // parts were built from it beforehand.
            atoms_.push_back(std::move(meeting));
            atoms_.push_back(std::move(others));
            atomLines_.push_back(atomLines_[atom]);
            atomLines_.push_back(atomLines_[atom]);
            atomLines_[atom].clear();
            // Scans go from a hold to its atom, so both parts' holds must point to the new ids;
            // the old atom is now on no line.
            for (std::uint32_t k = atoms_[meetsId].begin; k < atoms_[meetsId].end; ++k) holdAtom_[entries_[k]] = meetsId;
            for (std::uint32_t k = atoms_[restId].begin; k < atoms_[restId].end; ++k) holdAtom_[entries_[k]] = restId;
            auto& ofPattern = patternAtoms_[atoms_[atom].pattern];
            // Category lines find their atoms through this list, so both parts have to be in it.
            std::replace(ofPattern.begin(), ofPattern.end(), atom, meetsId);
            ofPattern.push_back(restId);
            if (from) {
                // Both parts stand on the list line until the moving one leaves it.
                std::replace(lines_[*from].atoms.begin(), lines_[*from].atoms.end(), atom, restId);
                lines_[*from].atoms.push_back(meetsId);
            }
            moving = meetsId;
        }
    }
    // Moving onto its own list line leaves every hold on the line it was on. A split stands, but
    // no deal plays differently, so there is nothing to rescan.
    if (from && onto == from) return moving;
    if (from) {
        auto& listed = lines_[*from].atoms;
        listed.erase(std::remove(listed.begin(), listed.end(), moving), listed.end());
        auto& held = atomLines_[moving];
        held.erase(std::remove(held.begin(), held.end(), *from), held.end());
    }
    if (onto) {
        lines_[*onto].atoms.push_back(moving);
        atomLines_[moving].push_back(*onto);
    } else if (newIndex) {
        const auto id = static_cast<LineId>(lines_.size());
        ZARVIK_EXPECT(id < noLine);
        lines_.push_back(Line{std::nullopt, {moving}, atoms_[moving].kind, true, 0, {}});
        atomLines_[moving].push_back(id);
        place(id, *newIndex);
    }
    // An emptied list line goes only after the new line is placed, because newIndex counts places
    // with the old line still there.
    if (from && lines_[*from].atoms.empty()) {
        unplace(*from);
        lines_[*from].live = false;
    }
    // Only the deals of the moving part can play differently; the part left behind is on the same
    // lines as before.
    rescan({moving});
    dropDeadLines();
    return moving;
}

}  // namespace zarvik::strategy
