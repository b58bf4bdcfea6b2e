// Turns games and record entries into rows, orders them by a column's key, and groups habits.
#include "trainer/review/reviewed_mistakes.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/machines.h"
#include "strategy/card_text.h"
#include "trainer/session/mistake_record.h"
#include "trainer/session/mistake_rule.h"

namespace zarvik::trainer {

namespace {

// Spells the five positions in order, the card's text where the mask's bit is set and "--" where
// it is not. A mask of 9 (bits 0 and 3) gives card, --, --, card, --, so holds that keep the same
// positions sort next to each other only as far as their cards agree.
std::string cardsKey(const MistakeEntry& e, strategy::HoldMask kept) {
    std::string key;
    for (std::uint32_t i = 0; i < handSize; ++i) key += ((kept >> i) & 1u) ? strategy::cardText(e.cards[i]) : "--";
    return key;
}

}  // namespace

// The cost is in coins and may be a fraction: 0.25 coins at 5 cents a coin is 1.25 cents, left
// unrounded.
double ReviewedMistake::costCents() const { return entry.cost * centsPerCoin(entry.denomination); }

std::vector<ReviewedMistake> sessionMistakes(const std::vector<PlayedGame>& games) {
    std::vector<ReviewedMistake> mistakes;
    for (const PlayedGame& game : games)
        if (game.isMistake()) mistakes.push_back({game.number, recordedEntry(game)});
    return mistakes;
}

// Each entry passes the mistake rule again, so being in the record is not enough to be listed.
std::vector<ReviewedMistake> recordedMistakes(const std::vector<MistakeEntry>& entries) {
    std::vector<ReviewedMistake> mistakes;
    for (const MistakeEntry& entry : entries)
        if (isMistake(entry.cost)) mistakes.push_back({0, entry});
    return mistakes;
}

namespace {

// What a column sorts a mistake by: its text, else its number.
struct SortKey {
    std::string text;
    double number = 0;
};

SortKey sortKeyOf(const ReviewedMistake& m, ReviewColumn column, const HoldNamer& lineName) {
    const MistakeEntry& e = m.entry;
    switch (column) {
        // Within one second, this session's games by their number.
        case ReviewColumn::Game:
            // Seconds since the epoch times a million leave room for game numbers below a million,
            // and today's times stay near 1.8e15, under the 2^53 up to which a double holds every
            // integer. Record rows all have number 0, so those of one second tie.
            return {{}, static_cast<double>(e.time.time_since_epoch().count()) * 1e6 + m.gameNumber};
        // Orders by variation, then denomination, then coins: 2, 3 and 5 make 2035. Coins must
        // stay below 10 and denominations below 100, or one field would spill into the next.
        case ReviewColumn::Machine: return {{}, (e.variation * 100.0 + e.denomination) * 10 + e.coins};
        // 31 has all five position bits set, so the whole deal is the key.
        case ReviewColumn::Cards: return {cardsKey(e, 31), 0};
        case ReviewColumn::Held: return {cardsKey(e, e.held), 0};
        case ReviewColumn::Best: return {cardsKey(e, e.best), 0};
        // Without a namer every key is empty and all rows tie, which leaves them in their incoming
        // order.
        case ReviewColumn::HeldLine: return {lineName ? lineName(e, e.held) : "", 0};
        case ReviewColumn::BestLine: return {lineName ? lineName(e, e.best) : "", 0};
        case ReviewColumn::Coins: return {{}, e.cost};
        case ReviewColumn::Money: return {{}, m.costCents()};
    }
    return {};
}

// Negative when `a` comes first in the column's order, 0 for a tie.
int compareIn(const SortKey& a, const SortKey& b, bool descending) {
    // The number counts only when the texts are equal. Negating for descending leaves a tie at 0,
    // so tied rows do not swap when the direction changes.
    const int order = a.text != b.text ? (a.text < b.text ? -1 : 1) : (a.number < b.number ? -1 : a.number > b.number);
    return descending ? -order : order;
}

}  // namespace

// Ties keep the order the vector comes in with, so it must be passed in play order. Sorting a list
// already ordered by another column would leave that column's order among the ties.
void sortMistakes(std::vector<ReviewedMistake>& mistakes, ReviewColumn column, bool descending,
                  const HoldNamer& lineName) {
    // Keys are worked out once: a line's name can cost a chart lookup.
    struct Keyed {
        ReviewedMistake mistake;
        SortKey key;
        std::size_t place = 0;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(mistakes.size());
    for (std::size_t i = 0; i < mistakes.size(); ++i)
        keyed.push_back({mistakes[i], sortKeyOf(mistakes[i], column, lineName), i});
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        if (const int order = compareIn(a.key, b.key, descending); order != 0) return order < 0;
        return a.place < b.place;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) mistakes[i] = std::move(keyed[i].mistake);
}

// A binary search, valid only if the list was sorted with the same column, direction and namer.
// Costs 50, 30, 30, 10 descending with a new 30: middle 2 ties, so low becomes 3; middle 3 holds
// 10, so high becomes 3, and the answer is 3. An empty list gives 0.
std::size_t placeOfNewest(const std::vector<ReviewedMistake>& sorted, const ReviewedMistake& newest,
                          ReviewColumn column, bool descending, const HoldNamer& lineName) {
    const SortKey key = sortKeyOf(newest, column, lineName);
    // The first that the newest comes before; ties stay ahead of it, as older.
    std::size_t low = 0, high = sorted.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (compareIn(key, sortKeyOf(sorted[middle], column, lineName), descending) < 0) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

// The namer is called unchecked, so unlike in sorting it must be set.
std::vector<Habit> habitsOf(const std::vector<ReviewedMistake>& mistakes, const HoldNamer& name) {
    std::map<std::pair<std::string, std::string>, Habit> byPair;
    for (const ReviewedMistake& m : mistakes) {
        std::string held = name(m.entry, m.entry.held), best = name(m.entry, m.entry.best);
        // The names are copied into the key here, before the moves below empty them.
        Habit& habit = byPair[{held, best}];
        habit.held = std::move(held);
        habit.best = std::move(best);
        ++habit.times;
        habit.cents += m.costCents();
    }
    std::vector<Habit> habits;
    for (auto& [pair, habit] : byPair) habits.push_back(std::move(habit));
    // The map hands the habits over in name order, and the stable sort keeps that order among
    // equal costs.
    std::stable_sort(habits.begin(), habits.end(), [](const Habit& a, const Habit& b) { return a.cents > b.cents; });
    return habits;
}

}  // namespace zarvik::trainer
