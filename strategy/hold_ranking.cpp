// All 32 holds of one deal in the player's card order, in the order perfect play prefers them.
#include "strategy/hold_ranking.h"

#include "strategy/deal_order.h"

namespace zarvik::strategy {

namespace {

// Lists a deal's 32 holds best first, with their values and ties. The play order is defined on
// masks over the sorted cards, so both rankHolds overloads first bring their input into that
// numbering. The masks are turned back to the player's card order only here, as the result is
// filled.
std::array<RankedHold, holdCount> ranked(const DealOrder& order, const std::array<HoldValue, holdCount>& sortedValues,
                                         const PaySquareSums& sortedSquares) {
    const std::array<HoldMask, holdCount> play = holdsInPlayOrder(sortedValues, sortedSquares);
    std::array<RankedHold, holdCount> result{};
    for (std::uint32_t i = 0; i < holdCount; ++i) {
        result[i] = RankedHold{order.toPlayer(play[i]), sortedValues[play[i]],
                               i > 0 && compareExpectedPay(sortedValues[play[i]], sortedValues[play[i - 1]]) == 0};
    }
    return result;
}

}  // namespace

std::array<RankedHold, holdCount> rankHolds(const HoldValues& holds, const std::array<CardCode, handSize>& cards) {
    const DealOrder order(cards);
    // Kept in a named variable because TablePaySquareSums stores a reference to it.
    const DealSubsets subsets = holds.subsetsOf(order.sorted());
    return ranked(order, holds.valuesOf(subsets), TablePaySquareSums(holds, subsets));
}

std::array<RankedHold, holdCount> rankHolds(const std::array<HoldValue, holdCount>& values,
                                            const std::array<CardCode, handSize>& cards, const PaySquareSums& squares) {
    const DealOrder order(cards);
    // Values and square sums must change numbering together, or a tie would be settled by another
    // hold's spread.
    return ranked(order, order.bySortedMask(values), SortedPaySquareSums(order, squares));
}

}  // namespace zarvik::strategy
