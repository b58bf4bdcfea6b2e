// The value of each of the 32 holds of a deal, from the subset tables by inclusion-exclusion.
#include "strategy/hold_values.h"

#include "engine/expect.h"
#include "engine/money.h"
#include "engine/progressive.h"
#include "strategy/combinations.h"

namespace zarvik::strategy {

namespace {

// Values holds by counting final hands from the subset tables instead of playing out draws. The
// constructor weights the tables with the pays once, giving one sum per subset class. For each
// deal, subsetsOf numbers its 32 subsets, and valuesOf looks up their sums and takes out the hands
// that contain a discarded card. rankCountsOf does the same exclusion for one hold and keeps the
// ranks apart, as the squared pays need. The game is held by reference and must outlive the
// object.
constexpr std::array<std::uint32_t, 16> suitStateTable = [] {
    std::array<std::uint32_t, 16> states{};
    for (std::uint32_t suits = 0; suits < states.size(); ++suits) states[suits] = suitStateOf(suits);
    return states;
}();

}  // namespace

PayAmounts payAmounts(std::uint32_t variation, std::uint32_t coins, std::uint32_t meter) {
    PayAmounts pays{};
    for (std::uint32_t rank = 0; rank < handRankCount; ++rank) pays[rank] = winWithBonus(variation, coins, rank, meter);
    return pays;
}

PayAmounts payAmounts(const PerCoinPays& perCoin, std::uint32_t coins, std::uint32_t meter) {
    PayAmounts pays{};
    for (std::uint32_t rank = 0; rank < handRankCount; ++rank) {
        const std::uint32_t pay = saturatingMultiply(perCoin[rank], coins);
        // The meter is added once, after the multiplication by coins, not once per coin.
        pays[rank] = earnsProgressive(rank, coins) ? saturatingAdd(pay, meter) : pay;
    }
    return pays;
}

int compareExpectedPay(const HoldValue& a, const HoldValue& b) {
    // Doubles settle all but near-ties: pay sums are never negative, and each quotient is
    // within a few parts in 2^53 of the truth.
    const double x = a.expectedPay();
    const double y = b.expectedPay();
    // Two zero pays pass neither strict test and come out equal below.
    if (x < y * (1 - nearTie)) return -1;
    if (x > y * (1 + nearTie)) return 1;
    // Cross-multiplied in 128 bits: pay sums reach about 2^54 and completions 2^21.
    const __int128 left = static_cast<__int128>(a.paySum) * static_cast<__int128>(b.completions);
    // Completions are positive, so cross-multiplying keeps the order. A sum of 94 over 47 draws
    // and one of 2162 over 1081 both give 101614, an exact tie at 2 coins.
    const __int128 right = static_cast<__int128>(b.paySum) * static_cast<__int128>(a.completions);
    return left < right ? -1 : (left > right ? 1 : 0);
}

PaySquareSum paySquareSum(const RankCounts& counts, const PayAmounts& pays) {
    PaySquareSum sum = 0;
    for (std::uint32_t r = 0; r < handRankCount; ++r) {
        sum += static_cast<PaySquareSum>(counts[r]) * (static_cast<PaySquareSum>(pays[r]) * pays[r]);
    }
    return sum;
}

HoldValues::HoldValues(const PreparedGame& game, const PayAmounts& pays) : game_(game), pays_(pays) {
    const std::uint32_t undealt = game.deckSize() - handSize;
    // With 52 cards 47 are undealt: keeping three leaves choose(47, 2) = 1081 draws, keeping all
    // five leaves one.
    for (std::uint32_t k = 0; k <= handSize; ++k) completions_[k] = choose(undealt, handSize - k);
    // Stops at four cards: a full hand has a single rank, whose pay valuesOf reads directly.
    for (std::uint32_t k = 0; k < handSize; ++k) {
        std::vector<std::int64_t>& sums = paySums_[k];
        sums.resize(game.subsets.classCount(k));
        for (std::uint32_t c = 0; c < sums.size(); ++c) {
            std::uint64_t sum = 0;
            const CountRow& counts = game.subsets.classRow(k, c);
            for (std::uint32_t r = 0; r < handRankCount; ++r) sum += counts[r] * pays[r];
            // Stored signed because valuesOf subtracts these sums from each other.
            sums[c] = static_cast<std::int64_t>(sum);
        }
    }
}

DealSubsets HoldValues::subsetsOf(const DealCards& deal) const {
    ZARVIK_EXPECT(deal[0] < deal[1] && deal[1] < deal[2] && deal[2] < deal[3] && deal[3] < deal[4] &&
                  deal[4] < game_.deckSize());
    // The masks whose highest card is card i are those below 1 << i with i added: last in
    // ascending order, at position size - 1.
    const HandScorer& s = game_.scorer;
    std::array<std::uint32_t, holdCount> multisets{};
    std::array<std::uint32_t, holdCount> suits{};
    suits[0] = 0xF;
    DealSubsets classes{};
    classes[0] = suitStateTable[suits[0]];
#pragma GCC unroll 5
    for (std::uint32_t i = 0; i < handSize; ++i) {
        const std::uint32_t mask = s.suitMask(deal[i]);
#pragma GCC unroll 16
        for (HoldMask rest = 0; rest < (1u << i); ++rest) {
            const HoldMask with = rest | (1u << i);
            multisets[with] = multisets[rest] + s.term(holdSizes[rest], deal[i]);
            suits[with] = suits[rest] & mask;
            classes[with] = multisets[with] * suitStates + suitStateTable[suits[with]];
        }
    }
    classes[holdCount - 1] = s.rankFrom(multisets[holdCount - 1], suits[holdCount - 1]);
    return classes;
}

std::array<HoldValue, holdCount> HoldValues::valuesOf(const DealCards& deal) const { return valuesOf(subsetsOf(deal)); }

std::array<HoldValue, holdCount> HoldValues::valuesOf(const DealSubsets& classes) const {
    // Unrolled whole, so that every mask's size is a constant and the transform works on
    // registers and vectors rather than on memory.
    std::array<const std::int64_t*, handSize> bySize{};
    for (std::uint32_t k = 0; k < handSize; ++k) bySize[k] = paySums_[k].data();
    std::array<std::int64_t, holdCount> sums;
#pragma GCC unroll 32
    for (HoldMask mask = 0; mask + 1 < holdCount; ++mask) sums[mask] = bySize[holdSizes[mask]][classes[mask]];
    sums[holdCount - 1] = static_cast<std::int64_t>(pays_[classes[holdCount - 1]]);
    // Superset Moebius transform: the hands containing the hold minus those that also
    // contain a discarded card, which cannot come back in the draw.
#pragma GCC unroll 5
    for (std::uint32_t bit = 1; bit < holdCount; bit <<= 1) {
#pragma GCC unroll 32
        for (HoldMask mask = 0; mask < holdCount; ++mask) {
            if ((mask & bit) == 0) sums[mask] -= sums[mask | bit];
        }
    }
    std::array<HoldValue, holdCount> values;
#pragma GCC unroll 32
    for (HoldMask mask = 0; mask < holdCount; ++mask) values[mask] = HoldValue{sums[mask], completions_[holdSizes[mask]]};
    return values;
}

RankCounts HoldValues::rankCountsOf(const DealCards& deal, HoldMask hold) const {
    return rankCountsOf(subsetsOf(deal), hold);
}

RankCounts HoldValues::rankCountsOf(const DealSubsets& classes, HoldMask hold) const {
    ZARVIK_EXPECT(hold < holdCount);
    const HoldMask discarded = ~hold & (holdCount - 1);
    // Signed, since a running count can drop below zero before the later terms are added.
    std::array<std::int64_t, rowWidth> counts{};
    // Every superset of the hold within the deal, signed by how many discards it adds.
    for (HoldMask extra = discarded;; extra = (extra - 1) & discarded) {
        const HoldMask mask = hold | extra;
        const std::int64_t sign = holdSizes[extra] % 2 == 0 ? 1 : -1;
        // The five dealt cards are one hand of one rank, so there is no table row to add, just a
        // single count.
        if (mask == holdCount - 1) {
            counts[classes[mask]] += sign;
        } else {
            const CountRow& row = game_.subsets.classRow(holdSizes[mask], classes[mask]);
            for (std::uint32_t r = 0; r < rowWidth; ++r) counts[r] += sign * row[r];
        }
        // Tested at the end so that the hold itself, with nothing added, is still counted. For
        // discards 24 the steps are 24, 16, 8, 0; going on from 0 would wrap round to 24.
        if (extra == 0) break;
    }
    RankCounts result{};
    for (std::uint32_t r = 0; r < handRankCount; ++r) result[r] = static_cast<std::uint64_t>(counts[r]);
    return result;
}

}  // namespace zarvik::strategy
