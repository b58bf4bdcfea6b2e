// Orders the player's mistakes for the drill and deals random cards from the drill's own generator.
#include "trainer/practice/practice_deals.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "engine/machines.h"
#include "trainer/analysis/prepared_games.h"

namespace zarvik::trainer {

namespace {

// When none of these deals is a close call, the source gives no deal rather than searching on.
constexpr int closeCallTries = 5000;
// Deals where perfect play is an exception to the chart are rare in a random deal: one close
// call in this many is taken from the chart's own list of them.
constexpr std::size_t exceptionEvery = 3;
constexpr std::size_t exceptionsDrawnFrom = 200;  // the chart's costliest, which are worth learning

// The weak lines drilled at once, and the least share of deals a drilled line must have: a
// random deal plays it often enough to be found within the tries.
constexpr std::size_t weakLinesDrilled = 3;
// A line at this share comes about 6 times in 60000 random deals, so a search misses it altogether
// only about once in 400.
constexpr double leastDrilledShare = 1e-4;
constexpr int weakLineTries = 60000;

// The cost is kept in coins; turning it into cents lets mistakes at different denominations be
// ranked together. A loss of 0.2 coins at 25 cents a coin counts as 5 cents.
double centsOf(const MistakeEntry& e) { return e.cost * centsPerCoin(e.denomination); }

std::uint32_t rightAnswersOf(const MistakeEntry& mistake, const RightAnswers& before) {
    const auto found = before.find(keyOf(mistake));
    return found == before.end() ? 0 : found->second;
}

}  // namespace

// The key goes into known_ before the right answers are looked at, so a learnt mistake is
// remembered as well and does not come back when the same list is added again.
void MistakeDrill::add(const std::vector<MistakeEntry>& mistakes, const RightAnswers& before) {
    for (const MistakeEntry& m : mistakes) {
        if (!known_.insert(keyOf(m)).second) continue;
        const std::uint32_t right = rightAnswersOf(m, before);
        if (right < rightAnswersToLearn) queue_.push_back({m, right});
    }
    // The whole queue is sorted again, so a mistake moved up by putFirst() returns to its place by
    // cost.
    std::stable_sort(queue_.begin(), queue_.end(), [](const Item& a, const Item& b) {
        if (centsOf(a.entry) != centsOf(b.entry)) return centsOf(a.entry) > centsOf(b.entry);
        return a.entry.time > b.entry.time;
    });
}

std::vector<MistakeDrill::Item>::iterator MistakeDrill::find(const MistakeEntry& mistake) {
    const MistakeKey key = keyOf(mistake);
    return std::find_if(queue_.begin(), queue_.end(), [&](const Item& i) { return keyOf(i.entry) == key; });
}

// A mistake already queued keeps the count it has reached in this practice; `before` counts only
// for one that is not queued. One that comes in with enough right answers leaves the queue at its
// next right answer.
void MistakeDrill::putFirst(const MistakeEntry& mistake, const RightAnswers& before) {
    auto found = find(mistake);
    Item item{mistake, rightAnswersOf(mistake, before)};
    if (found != queue_.end()) {
        // Copied before the erase, which ends the life of the element and makes the iterator
        // invalid.
        item = *found;
        queue_.erase(found);
    }
    // Marked as known so that a later add() does not queue it a second time.
    known_.insert(keyOf(mistake));
    queue_.insert(queue_.begin(), item);
}

// Only looks: the mistake stays queued until answered() takes it out. With a single mistake left,
// that one is given again even when it was the last.
std::optional<MistakeEntry> MistakeDrill::next(const std::optional<MistakeEntry>& last) const {
    for (const Item& item : queue_)
        if (!last || keyOf(item.entry) != keyOf(*last)) return item.entry;
    if (!queue_.empty()) return queue_.front().entry;
    return std::nullopt;
}

std::uint32_t MistakeDrill::answered(const MistakeEntry& mistake, bool right) {
    auto found = find(mistake);
    if (found == queue_.end()) return 0;
    // A wrong answer neither raises the count nor sets it back.
    if (!right) return found->rightAnswers;
    // The count is copied because the item may be erased before it is returned.
    const std::uint32_t times = ++found->rightAnswers;
    if (times >= rightAnswersToLearn) queue_.erase(found);
    return times;
}

PracticeDealer::PracticeDealer() : random_(std::random_device{}()) {}

PracticeDealer::PracticeDealer(std::uint64_t seed) : random_(seed) {}

// Shuffles only the first five places. Each card is swapped in from the part of the deck not yet
// dealt, so none can come twice: if 30 is drawn first, 0 moves to place 30 and can still be dealt.
// A variation out of range is dealt from 52 cards.
std::array<CardCode, handSize> PracticeDealer::randomCards(std::uint32_t variation) {
    const std::uint32_t deckSize = variation < variationCount ? variations[variation].deckSize : 52;
    std::array<CardCode, maxDeckSize> deck{};
    std::iota(deck.begin(), deck.begin() + deckSize, 0u);
    std::array<CardCode, handSize> cards{};
    for (std::uint32_t i = 0; i < handSize; ++i) {
        std::uniform_int_distribution<std::uint32_t> pick(i, deckSize - 1);
        std::swap(deck[i], deck[pick(random_)]);
        cards[i] = deck[i];
    }
    return cards;
}

// Zero is answered without a draw, since `count` - 1 would wrap round to the largest number. A
// caller using the result as an index must make sure that its list is not empty.
std::size_t PracticeDealer::pick(std::size_t count) {
    return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
}

std::array<CardCode, handSize> PracticeDealer::shuffled(std::array<CardCode, handSize> cards) {
    std::shuffle(cards.begin(), cards.end(), random_);
    return cards;
}

// The machine is a copy of which only the cards change, so a deal found keeps the coins and the
// meter passed in.
std::optional<DealKey> PracticeDealer::dealWhere(DealKey machine, const std::function<bool(const DealKey&)>& wanted,
                                                 int tries) {
    for (int i = 0; i < tries; ++i) {
        machine.cards = randomCards(machine.variation);
        if (wanted(machine)) return machine;
    }
    return std::nullopt;
}

std::optional<PracticeDeal> nextPracticeDeal(PracticeSource source, const MistakeDrill& drill,
                                             const std::optional<MistakeEntry>& last, const PracticeTable& table,
                                             PracticeDealer& dealer) {
    // Handled before the table's machine is checked, because a mistake brings its own machine and
    // needs nothing from the table.
    if (source == PracticeSource::MyMistakes) {
        const auto mistake = drill.next(last);
        if (!mistake) return std::nullopt;
        // A mistake keeps the meter its machine paid: only a Progressive machine pays one.
        return PracticeDeal{{mistake->variation, mistake->coins, mistake->meter, mistake->cards, mistake->meter != 0},
                            mistake->denomination, *mistake};
    }
    const DealKey& machine = table.machine;
    if (machine.variation >= variationCount) return std::nullopt;
    if (source == PracticeSource::ThisMachine) {
        DealKey key = machine;
        key.cards = dealer.randomCards(key.variation);
        return PracticeDeal{key, table.denomination, std::nullopt};
    }
    const auto& chart = table.chart;
    if (source == PracticeSource::WeakLines) {
        // A weak line is an index into its chart, so it means nothing without a chart of the
        // machine's variation.
        if (!chart || chart->key.variation != machine.variation || table.weakLines.empty()) return std::nullopt;
        // The costlier a line's mistakes, the more often it is drilled.
        const std::size_t drilled = std::min(table.weakLines.size(), weakLinesDrilled);
        double total = 0;
        for (std::size_t i = 0; i < drilled; ++i) total += table.weakLines[i].cents;
        // A point from 0 up to, but not reaching, the total; each line covers a stretch as long as
        // its cents. With 60, 30 and 10 cents, the point 75 passes the first line, leaves 15 and
        // falls in the second. The walk stops at the last drilled line whatever rounding leaves
        // over.
        double at = static_cast<double>(dealer.pick(1000000)) / 1000000 * total;
        std::size_t chosen = 0;
        while (chosen + 1 < drilled && at >= table.weakLines[chosen].cents) at -= table.weakLines[chosen++].cents;
        const std::uint32_t line = table.weakLines[chosen].line;
        const auto deal = dealer.dealWhere(
            machine,
            [&](const DealKey& key) {
                // The deal is wanted when the chart's own play stands on the line, even if perfect
                // play would hold otherwise.
                const auto play = chart->chart.playOf(*chart->holds, key.cards);
                return play.place && play.place->line == line;
            },
            weakLineTries);
        if (!deal) return std::nullopt;
        return PracticeDeal{*deal, table.denomination, std::nullopt, line};
    }
    // The draw is the last condition, so the generator is not used when the chart has no
    // exceptions to offer.
    if (chart && chart->key.variation == machine.variation && !chart->chart.exceptions().empty() &&
        dealer.pick(exceptionEvery) == 0) {
        const auto& exceptions = chart->chart.exceptions();
        DealKey key = machine;
        const auto& cards = exceptions[dealer.pick(std::min(exceptions.size(), exceptionsDrawnFrom))].cards;
        // Shuffled so that the cards do not always lie in the order in which the chart lists them.
        key.cards = dealer.shuffled({cards[0], cards[1], cards[2], cards[3], cards[4]});
        return PracticeDeal{key, table.denomination, std::nullopt};
    }
    // Fetched once for the whole search, as each try values all the holds of its deal.
    const auto game = preparedGame(machine.variation);
    const auto close = dealer.dealWhere(
        machine, [&](const DealKey& key) { return isCloseCall(analyseDeal(*game, key)); }, closeCallTries);
    if (!close) return std::nullopt;
    return PracticeDeal{*close, table.denomination, std::nullopt};
}

std::vector<WeakLine> weakLines(const std::vector<MistakeEntry>& mistakes, const MachineChart& chart) {
    std::map<std::uint32_t, WeakLine> byLine;
    for (const MistakeEntry& e : mistakes) {
        // The chart's lines say nothing about mistakes made on another variation.
        if (e.variation != chart.key.variation) continue;
        const auto place = chart.chart.lineOf(e.cards, e.best);
        // The line is that of the best hold, not of the hold the player chose.
        if (!place || chart.chart.lines()[place->line].share < leastDrilledShare) continue;
        WeakLine& weak = byLine[place->line];
        weak.line = place->line;
        weak.cents += centsOf(e);
        ++weak.mistakes;
    }
    std::vector<WeakLine> lines;
    for (const auto& [line, weak] : byLine) lines.push_back(weak);
    // The map gives the lines in ascending order and the sort is stable, so among equal costs the
    // earlier line of the chart comes first.
    std::stable_sort(lines.begin(), lines.end(), [](const WeakLine& a, const WeakLine& b) { return a.cents > b.cents; });
    return lines;
}

bool isCloseCall(const DealAnalysis& a) { return a.ranked[0].expectedPay() - a.ranked[1].expectedPay() < closeCallCoins; }

}  // namespace zarvik::trainer
