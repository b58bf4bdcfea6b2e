// All 32 holds of one deal in the player's card order, best first.
#include "strategy/hold_ranking.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

namespace zarvik::strategy {

namespace {

bool tie(const HoldValue& a, const HoldValue& b) {
    return compareExpectedPay(a, b) == 0 || std::fabs(a.expectedPay() - b.expectedPay()) <= tieTolerance;
}

}  // namespace

std::array<RankedHold, holdCount> rankHolds(const HoldValues& holds, const std::array<CardCode, handSize>& cards) {
    std::array<std::uint32_t, handSize> order{};  // order[i]: the player's position of the i-th lowest card
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return cards[a] < cards[b]; });
    DealCards deal{};
    for (std::uint32_t i = 0; i < handSize; ++i) deal[i] = cards[order[i]];

    const auto sortedValues = holds.valuesOf(deal);
    std::array<HoldValue, holdCount> values{};
    for (HoldMask sortedMask = 0; sortedMask < holdCount; ++sortedMask) {
        HoldMask kept = 0;
        for (std::uint32_t i = 0; i < handSize; ++i) {
            if ((sortedMask >> i) & 1u) kept |= 1u << order[i];
        }
        values[kept] = sortedValues[sortedMask];
    }
    return rankHolds(values);
}

std::array<RankedHold, holdCount> rankHolds(const std::array<HoldValue, holdCount>& values) {
    std::array<RankedHold, holdCount> ranked{};
    for (HoldMask kept = 0; kept < holdCount; ++kept) ranked[kept] = RankedHold{kept, values[kept], false};
    std::sort(ranked.begin(), ranked.end(), [](const RankedHold& a, const RankedHold& b) {
        const int order = compareExpectedPay(a.value, b.value);
        if (order != 0) return order > 0;
        if (holdSizes[a.kept] != holdSizes[b.kept]) return holdSizes[a.kept] > holdSizes[b.kept];
        return a.kept < b.kept;
    });
    for (std::uint32_t i = 1; i < holdCount; ++i) ranked[i].tiesPrevious = tie(ranked[i].value, ranked[i - 1].value);
    return ranked;
}

}  // namespace zarvik::strategy
