// The one order in which a deal's holds are preferred, for perfect play and for the chart.
#include "strategy/hold_order.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "engine/expect.h"

namespace zarvik::strategy {

namespace {

// At equal expected pays the variances order as the squared pays per completion do.
int compareSpread(const HoldValue& a, PaySquareSum aSquares, const HoldValue& b, PaySquareSum bSquares) {
    // Square sums reach about 2^85 and completions 2^21: the products fit 128 bits.
    const PaySquareSum left = aSquares * b.completions;
    const PaySquareSum right = bSquares * a.completions;
    return left < right ? -1 : (left > right ? 1 : 0);
}

// After equal pays and spreads: more cards kept, then the lower mask.
int compareShape(HoldMask a, HoldMask b) {
    if (holdSizes[a] != holdSizes[b]) return holdSizes[a] > holdSizes[b] ? -1 : 1;
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The masks of the holds that keep each number of cards.
struct HoldsOfSize {
    std::uint32_t count = 0;
    std::array<HoldMask, 10> masks{};  // C(5, 2) at most
};
constexpr auto holdsBySize = [] {
    std::array<HoldsOfSize, handSize + 1> bySize{};
    for (HoldMask mask = 0; mask < holdCount; ++mask) {
        HoldsOfSize& holds = bySize[holdSizes[mask]];
        holds.masks[holds.count++] = mask;
    }
    return bySize;
}();

}  // namespace

int comparePlayOrder(HoldMask a, HoldMask b, const std::array<HoldValue, holdCount>& values,
                     const PaySquareSums& squares) {
    ZARVIK_EXPECT(a < holdCount && b < holdCount);
    if (a == b) return 0;
    const int pay = compareExpectedPay(values[a], values[b]);
    if (pay != 0) return -pay;
    const int spread = compareSpread(values[a], squares.of(a), values[b], squares.of(b));
    return spread != 0 ? spread : compareShape(a, b);
}

HoldMask firstInPlayOrder(std::uint32_t candidates, const std::array<HoldValue, holdCount>& values,
                          const PaySquareSums& squares) {
    ZARVIK_EXPECT(candidates != 0);
    // Holds keeping as many cards share their completions, so within a size the pay sums
    // order them exactly: the highest sum of each size, then the six sizes against each
    // other by exact cross products. Nothing is rounded, so nothing is near a tie.
    std::array<std::int64_t, handSize + 1> highest{};
    std::array<std::uint32_t, handSize + 1> reaching{};  // the candidates of each size at its highest
    bool shared = true;
#pragma GCC unroll 6
    for (std::uint32_t size = 0; size <= handSize; ++size) {
        const HoldsOfSize& holds = holdsBySize[size];
        const std::uint64_t completions = values[holds.masks[0]].completions;
        std::int64_t top = -1;  // pay sums are never negative
#pragma GCC unroll 10
        for (std::uint32_t i = 0; i < holds.count; ++i) {
            const HoldMask mask = holds.masks[i];
            shared = shared && values[mask].completions == completions;
            const std::int64_t sum = ((candidates >> mask) & 1u) != 0 ? values[mask].paySum : -1;
            top = sum > top ? sum : top;
        }
        std::uint32_t at = 0;
#pragma GCC unroll 10
        for (std::uint32_t i = 0; i < holds.count; ++i) {
            const HoldMask mask = holds.masks[i];
            at |= (values[mask].paySum == top ? 1u : 0u) << mask;
        }
        highest[size] = top;
        reaching[size] = top < 0 ? 0 : at & candidates;
    }
    if (!shared) {
        auto best = static_cast<HoldMask>(std::countr_zero(candidates));
        for (std::uint32_t rest = candidates & (candidates - 1); rest != 0; rest &= rest - 1) {
            const auto mask = static_cast<HoldMask>(std::countr_zero(rest));
            if (comparePlayOrder(mask, best, values, squares) < 0) best = mask;
        }
        return best;
    }
    std::uint32_t bestSize = handSize + 1;
    std::uint32_t tied = 0;  // every candidate at the best expected pay exactly
    for (std::uint32_t size = 0; size <= handSize; ++size) {
        if (reaching[size] == 0) continue;
        if (bestSize <= handSize) {
            // Pay sums reach about 2^54 and completions 2^21: the products fit 128 bits.
            const __int128 left = static_cast<__int128>(highest[size]) * values[holdsBySize[bestSize].masks[0]].completions;
            const __int128 right = static_cast<__int128>(highest[bestSize]) * values[holdsBySize[size].masks[0]].completions;
            if (left < right) continue;
            if (left == right) {
                tied |= reaching[size];
                continue;
            }
        }
        bestSize = size;
        tied = reaching[size];
    }

    auto best = static_cast<HoldMask>(std::countr_zero(tied));
    for (tied &= tied - 1; tied != 0; tied &= tied - 1) {
        // Exact ties are rare: only they pay for the square sums.
        const auto mask = static_cast<HoldMask>(std::countr_zero(tied));
        const int spread = compareSpread(values[mask], squares.of(mask), values[best], squares.of(best));
        if (spread < 0 || (spread == 0 && compareShape(mask, best) < 0)) best = mask;
    }
    return best;
}

HoldMask bestHold(const HoldValues& holds, const DealCards& deal) {
    const DealSubsets subsets = holds.subsetsOf(deal);
    return bestHold(holds.valuesOf(subsets), TablePaySquareSums(holds, subsets));
}

std::array<HoldMask, holdCount> holdsInPlayOrder(const std::array<HoldValue, holdCount>& values,
                                                 const PaySquareSums& squares) {
    std::array<HoldMask, holdCount> order{};
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](HoldMask a, HoldMask b) {
        const int pay = compareExpectedPay(values[a], values[b]);
        return pay != 0 ? pay > 0 : compareShape(a, b) < 0;
    });
    // Each run of exactly equal pays is then ordered by spread, its shape order kept.
    for (std::uint32_t start = 0; start < holdCount;) {
        std::uint32_t end = start + 1;
        while (end < holdCount && compareExpectedPay(values[order[start]], values[order[end]]) == 0) ++end;
        if (end - start > 1) {
            std::array<PaySquareSum, holdCount> spread{};
            for (std::uint32_t i = start; i < end; ++i) spread[order[i]] = squares.of(order[i]);
            std::stable_sort(order.begin() + start, order.begin() + end, [&](HoldMask a, HoldMask b) {
                return compareSpread(values[a], spread[a], values[b], spread[b]) < 0;
            });
        }
        start = end;
    }
    return order;
}

}  // namespace zarvik::strategy
