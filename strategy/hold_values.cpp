// The value of each of the 32 holds of a deal, from the subset tables by inclusion-exclusion.
#include "strategy/hold_values.h"

#include <bit>

#include "engine/progressive.h"
#include "strategy/combinations.h"

namespace zarvik::strategy {

PayAmounts payAmounts(std::uint32_t variation, std::uint32_t coins, std::uint32_t meter) {
    PayAmounts pays{};
    for (std::uint32_t rank = 0; rank < handRankCount; ++rank) pays[rank] = winWithBonus(variation, coins, rank, meter);
    return pays;
}

int compareExpectedPay(const HoldValue& a, const HoldValue& b) {
    // Cross-multiplied in 128 bits: pay sums reach about 2^54 and completions 2^21.
    const __int128 left = static_cast<__int128>(a.paySum) * static_cast<__int128>(b.completions);
    const __int128 right = static_cast<__int128>(b.paySum) * static_cast<__int128>(a.completions);
    return left < right ? -1 : (left > right ? 1 : 0);
}

HoldValues::HoldValues(const PreparedGame& game, const PayAmounts& pays) : game_(game), pays_(pays) {
    const std::uint32_t n = game.hands.deckSize();
    for (std::uint32_t k = 0; k < handSize; ++k) {
        std::vector<std::int64_t>& sums = paySums_[k];
        sums.resize(choose(n, k));
        for (std::uint32_t i = 0; i < sums.size(); ++i) {
            std::uint64_t sum = 0;
            const auto counts = game.subsets.counts(k, i);
            for (std::uint32_t r = 0; r < handRankCount; ++r) sum += counts[r] * pays[r];
            sums[i] = static_cast<std::int64_t>(sum);
        }
    }
}

std::array<std::uint32_t, holdCount> HoldValues::subsetIndexes(const DealCards& deal) const {
    std::array<std::uint32_t, holdCount> indexes{};
    for (HoldMask mask = 1; mask < holdCount; ++mask) {
        std::uint64_t index = 0;
        std::uint32_t position = 1;
        for (std::uint32_t i = 0; i < handSize; ++i) {
            if ((mask >> i) & 1u) index += choose(deal[i], position++);
        }
        indexes[mask] = static_cast<std::uint32_t>(index);
    }
    return indexes;
}

std::array<HoldValue, holdCount> HoldValues::valuesOf(const DealCards& deal) const {
    const std::array<std::uint32_t, holdCount> indexes = subsetIndexes(deal);
    std::array<std::int64_t, holdCount> sums{};
    for (HoldMask mask = 0; mask < holdCount; ++mask) {
        const auto size = static_cast<std::uint32_t>(std::popcount(mask));
        sums[mask] = size == handSize ? static_cast<std::int64_t>(pays_[game_.hands.ranks()[indexes[mask]]])
                                      : paySums_[size][indexes[mask]];
    }
    // Superset Moebius transform: the hands containing the hold minus those that also
    // contain a discarded card, which cannot come back in the draw.
    for (std::uint32_t bit = 1; bit < holdCount; bit <<= 1) {
        for (HoldMask mask = 0; mask < holdCount; ++mask) {
            if ((mask & bit) == 0) sums[mask] -= sums[mask | bit];
        }
    }
    const std::uint32_t undealt = game_.hands.deckSize() - handSize;
    std::array<HoldValue, holdCount> values{};
    for (HoldMask mask = 0; mask < holdCount; ++mask) {
        values[mask].paySum = sums[mask];
        values[mask].completions = choose(undealt, handSize - static_cast<std::uint32_t>(std::popcount(mask)));
    }
    return values;
}

RankCounts HoldValues::rankCountsOf(const DealCards& deal, HoldMask hold) const {
    const std::array<std::uint32_t, holdCount> indexes = subsetIndexes(deal);
    const HoldMask discarded = ~hold & (holdCount - 1);
    std::array<std::int64_t, handRankCount> counts{};
    // Every superset of the hold within the deal, signed by how many discards it adds.
    for (HoldMask extra = discarded;; extra = (extra - 1) & discarded) {
        const HoldMask mask = hold | extra;
        const auto size = static_cast<std::uint32_t>(std::popcount(mask));
        const std::int64_t sign = std::popcount(extra) % 2 == 0 ? 1 : -1;
        if (size == handSize) {
            counts[game_.hands.ranks()[indexes[mask]]] += sign;
        } else {
            const auto subsetCounts = game_.subsets.counts(size, indexes[mask]);
            for (std::uint32_t r = 0; r < handRankCount; ++r) counts[r] += sign * subsetCounts[r];
        }
        if (extra == 0) break;
    }
    RankCounts result{};
    for (std::uint32_t r = 0; r < handRankCount; ++r) result[r] = static_cast<std::uint64_t>(counts[r]);
    return result;
}

HoldMask bestHold(const std::array<HoldValue, holdCount>& values) {
    HoldMask best = 0;
    for (HoldMask mask = 1; mask < holdCount; ++mask) {
        const int order = compareExpectedPay(values[mask], values[best]);
        if (order > 0 || (order == 0 && std::popcount(mask) > std::popcount(best))) best = mask;
    }
    return best;
}

}  // namespace zarvik::strategy
