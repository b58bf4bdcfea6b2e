// The mistakes the review lists, from this session's games or from the lasting record, how
// they sort by each column of the table, and the habits they add up to.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "trainer/session/mistake_line.h"
#include "trainer/session/session.h"

namespace zarvik::trainer {

struct ReviewedMistake {
    std::uint32_t gameNumber = 0;  // in this session; 0 for one of the record's
    MistakeEntry entry;
    double costCents() const;
};

// The session's mistakes, in play order.
std::vector<ReviewedMistake> sessionMistakes(const std::vector<PlayedGame>& games);
// The record's mistakes, oldest first.
std::vector<ReviewedMistake> recordedMistakes(const std::vector<MistakeEntry>& entries);

// The table's columns, left to right: what a narrow window must scroll to stays at the right.
enum class ReviewColumn { Game, Machine, Cards, Held, Best, Money, Coins, HeldLine, BestLine };
inline constexpr int reviewColumnCount = 9;

// What a hold of a mistake is called: its chart line where the chart exists, else its shape.
using HoldNamer = std::function<std::string(const MistakeEntry& entry, strategy::HoldMask hold)>;

// Sorted by the column, ties in play order (the oldest first), so the order never jumps.
void sortMistakes(std::vector<ReviewedMistake>& mistakes, ReviewColumn column, bool descending,
                  const HoldNamer& lineName);
// Where a mistake newer than every one of `sorted` (sorted so) goes among them: after all
// that it ties with, as a sort of them all would put it.
std::size_t placeOfNewest(const std::vector<ReviewedMistake>& sorted, const ReviewedMistake& newest,
                          ReviewColumn column, bool descending, const HoldNamer& lineName);

struct Habit {
    std::string held;  // what was held, by its line or shape
    std::string best;  // what should have been
    std::uint32_t times = 0;
    double cents = 0;  // what they cost together
};
// Mistakes grouped by the pair (hold played, best hold) of names, costliest first.
std::vector<Habit> habitsOf(const std::vector<ReviewedMistake>& mistakes, const HoldNamer& name);

}  // namespace zarvik::trainer
