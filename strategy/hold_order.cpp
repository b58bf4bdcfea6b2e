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
    // The doubles' maximum, without branches; only the holds within their error of it
    // (see compareExpectedPay) can be first, and those few are compared exactly.
    // Holds keeping as many cards share their completions: one division for each size.
    constexpr std::array<HoldMask, handSize + 1> firstOfSize = {0, 1, 3, 7, 15, 31};
    std::array<double, handSize + 1> perCompletion{};
    bool shared = true;
    for (std::uint32_t k = 0; k <= handSize; ++k) perCompletion[k] = 1.0 / static_cast<double>(values[firstOfSize[k]].completions);
    for (HoldMask mask = 0; mask < holdCount; ++mask) {
        shared = shared && values[mask].completions == values[firstOfSize[holdSizes[mask]]].completions;
    }
    std::array<double, holdCount> pays{};
    for (HoldMask mask = 0; mask < holdCount; ++mask) {
        const double pay = shared ? static_cast<double>(values[mask].paySum) * perCompletion[holdSizes[mask]]
                                  : values[mask].expectedPay();
        pays[mask] = ((candidates >> mask) & 1u) != 0 ? pay : -1.0;  // pays are never negative
    }
    double highest = pays[0];
    for (HoldMask mask = 1; mask < holdCount; ++mask) highest = pays[mask] > highest ? pays[mask] : highest;
    const double threshold = highest * (1 - nearTie);
    std::uint32_t near = 0;
    for (HoldMask mask = 0; mask < holdCount; ++mask) near |= (pays[mask] >= threshold ? 1u : 0u) << mask;

    auto best = static_cast<HoldMask>(std::countr_zero(near));
    for (near &= near - 1; near != 0; near &= near - 1) {
        const auto mask = static_cast<HoldMask>(std::countr_zero(near));
        const int pay = compareExpectedPay(values[mask], values[best]);
        if (pay > 0) {
            best = mask;
        } else if (pay == 0) {
            // Exact ties are rare: only they pay for the square sums.
            const int spread = compareSpread(values[mask], squares.of(mask), values[best], squares.of(best));
            if (spread < 0 || (spread == 0 && compareShape(mask, best) < 0)) best = mask;
        }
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
