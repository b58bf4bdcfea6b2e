// The one order in which a deal's holds are preferred, for perfect play and for the chart.
#pragma once

#include <array>
#include <cstdint>

#include "strategy/hold_values.h"

namespace zarvik::strategy {

// The squared pay sums of a deal's holds, asked for only to settle expected pays that are
// exactly equal: that is rare, and each costs more than a hold's value.
class PaySquareSums {
public:
    virtual PaySquareSum of(HoldMask hold) const = 0;

protected:
    ~PaySquareSums() = default;
};

// From the subset tables, for a deal numbered by HoldValues::subsetsOf.
class TablePaySquareSums final : public PaySquareSums {
public:
    TablePaySquareSums(const HoldValues& holds, const DealSubsets& subsets) : holds_(holds), subsets_(subsets) {}
    PaySquareSum of(HoldMask hold) const override { return holds_.paySquareSumOf(subsets_, hold); }

private:
    const HoldValues& holds_;
    const DealSubsets& subsets_;
};

// From the final ranks counted for every hold, such as holdRankCountsWithoutTables gives.
class CountedPaySquareSums final : public PaySquareSums {
public:
    CountedPaySquareSums(const std::array<RankCounts, holdCount>& counts, const PayAmounts& pays)
        : counts_(counts), pays_(pays) {}
    PaySquareSum of(HoldMask hold) const override { return paySquareSum(counts_[hold], pays_); }

private:
    const std::array<RankCounts, holdCount>& counts_;
    const PayAmounts& pays_;
};

// The rule, for the holds of one deal whose masks are over its cards sorted by code: the
// higher expected pay first; of exactly equal ones, the smaller variance of the final pay
// (compared exactly), then the hold keeping more cards, then the lower mask. Negative when
// hold a comes before hold b.
int comparePlayOrder(HoldMask a, HoldMask b, const std::array<HoldValue, holdCount>& values,
                     const PaySquareSums& squares);

// The first in that order of the holds whose bits are set in `candidates` (not 0).
HoldMask firstInPlayOrder(std::uint32_t candidates, const std::array<HoldValue, holdCount>& values,
                          const PaySquareSums& squares);

// The hold perfect play keeps: the first of all 32.
inline HoldMask bestHold(const std::array<HoldValue, holdCount>& values, const PaySquareSums& squares) {
    return firstInPlayOrder(0xFFFFFFFFu, values, squares);
}

// The same for a deal in ascending card order, valued from the tables.
HoldMask bestHold(const HoldValues& holds, const DealCards& deal);

// All 32 holds in that order.
std::array<HoldMask, holdCount> holdsInPlayOrder(const std::array<HoldValue, holdCount>& values,
                                                 const PaySquareSums& squares);

}  // namespace zarvik::strategy
