// The 32 holds of one deal straight from the deck, with no prepared tables.
#pragma once

#include <array>
#include <cstdint>

#include "strategy/hand_scorer.h"
#include "strategy/hold_values.h"

namespace zarvik::strategy {

// Five distinct cards of the variation's deck in any order; bit i of a mask keeps cards[i].
// Scores every hand of the deck once (a few milliseconds) and keeps nothing, so any thread
// may call it at any time. The values equal HoldValues::valuesOf on the same cards.
std::array<HoldValue, holdCount> holdValuesWithoutTables(std::uint32_t variation, const PayAmounts& pays,
                                                         const std::array<CardCode, handSize>& cards);
// The same with the scorer built already, for callers that ask many times.
std::array<HoldValue, holdCount> holdValuesWithoutTables(const HandScorer& scorer, const PayAmounts& pays,
                                                         const std::array<CardCode, handSize>& cards);

// How many completions of each hold end on each rank, by the same single pass: what the
// values and the square sums of any pay table follow from.
std::array<RankCounts, holdCount> holdRankCountsWithoutTables(const HandScorer& scorer,
                                                              const std::array<CardCode, handSize>& cards);
std::array<HoldValue, holdCount> holdValuesFromCounts(const std::array<RankCounts, holdCount>& counts,
                                                      const PayAmounts& pays);

}  // namespace zarvik::strategy
