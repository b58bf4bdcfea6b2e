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

std::string cardsKey(const MistakeEntry& e, strategy::HoldMask kept) {
    std::string key;
    for (std::uint32_t i = 0; i < handSize; ++i) key += ((kept >> i) & 1u) ? strategy::cardText(e.cards[i]) : "--";
    return key;
}

}  // namespace

double ReviewedMistake::costCents() const { return entry.cost * centsPerCoin(entry.denomination); }

std::vector<ReviewedMistake> sessionMistakes(const std::vector<PlayedGame>& games) {
    std::vector<ReviewedMistake> mistakes;
    for (const PlayedGame& game : games)
        if (game.isMistake()) mistakes.push_back({game.number, recordedEntry(game)});
    return mistakes;
}

std::vector<ReviewedMistake> recordedMistakes(const std::vector<MistakeEntry>& entries) {
    std::vector<ReviewedMistake> mistakes;
    for (const MistakeEntry& entry : entries)
        if (isMistake(entry.cost)) mistakes.push_back({0, entry});
    return mistakes;
}

void sortMistakes(std::vector<ReviewedMistake>& mistakes, ReviewColumn column, bool descending,
                  const HoldNamer& lineName) {
    // Keys are worked out once: a line's name can cost a chart lookup.
    struct Keyed {
        ReviewedMistake mistake;
        std::string text;
        double number = 0;
        std::size_t place = 0;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(mistakes.size());
    for (std::size_t i = 0; i < mistakes.size(); ++i) {
        const ReviewedMistake& m = mistakes[i];
        const MistakeEntry& e = m.entry;
        Keyed k{m, {}, 0, i};
        switch (column) {
            // Within one second, this session's games by their number.
            case ReviewColumn::Game:
                k.number = static_cast<double>(e.time.time_since_epoch().count()) * 1e6 + m.gameNumber;
                break;
            case ReviewColumn::Machine:
                k.number = (e.variation * 100.0 + e.denomination) * 10 + e.coins;
                break;
            case ReviewColumn::Cards: k.text = cardsKey(e, 31); break;
            case ReviewColumn::Held: k.text = cardsKey(e, e.held); break;
            case ReviewColumn::Best: k.text = cardsKey(e, e.best); break;
            case ReviewColumn::HeldLine: k.text = lineName ? lineName(e, e.held) : ""; break;
            case ReviewColumn::BestLine: k.text = lineName ? lineName(e, e.best) : ""; break;
            case ReviewColumn::Coins: k.number = e.cost; break;
            case ReviewColumn::Money: k.number = m.costCents(); break;
        }
        keyed.push_back(std::move(k));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        const int order = a.text != b.text ? (a.text < b.text ? -1 : 1) : (a.number < b.number ? -1 : a.number > b.number);
        if (order != 0) return descending ? order > 0 : order < 0;
        return a.place < b.place;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) mistakes[i] = std::move(keyed[i].mistake);
}

std::vector<Habit> habitsOf(const std::vector<ReviewedMistake>& mistakes, const HoldNamer& name) {
    std::map<std::pair<std::string, std::string>, Habit> byPair;
    for (const ReviewedMistake& m : mistakes) {
        std::string held = name(m.entry, m.entry.held), best = name(m.entry, m.entry.best);
        Habit& habit = byPair[{held, best}];
        habit.held = std::move(held);
        habit.best = std::move(best);
        ++habit.times;
        habit.cents += m.costCents();
    }
    std::vector<Habit> habits;
    for (auto& [pair, habit] : byPair) habits.push_back(std::move(habit));
    std::stable_sort(habits.begin(), habits.end(), [](const Habit& a, const Habit& b) { return a.cents > b.cents; });
    return habits;
}

}  // namespace zarvik::trainer
