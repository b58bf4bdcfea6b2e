// The decision rule of every chart, written once: the first line a hold of the deal matches, and
// of the holds matching that line the one that pays most.
#pragma once

#include <array>
#include <cstdint>

#include "strategy/hold_order.h"
#include "strategy/hold_values.h"

namespace zarvik::strategy {

// A hold that no entry of the chart matches.
inline constexpr std::uint32_t offTheChart = ~0u;

struct ChartChoice {
    HoldMask hold = 0;                 // over the deal's cards, as the values are given
    std::uint32_t line = offTheChart;  // its line (0 first); offTheChart: nothing matches, so draw five
};

// `lineOfHold`: by mask, the first line with an entry that matches the hold, or offTheChart.
// The deal plays the hold of the first line matched; of several holds matching it, the one
// first in play order (hold_order.h): the higher expected pay, exact ties settled there.
// A deal that matches no line draws five.
ChartChoice chartChoice(const std::array<std::uint32_t, holdCount>& lineOfHold,
                        const std::array<HoldValue, holdCount>& values, const PaySquareSums& squares);

}  // namespace zarvik::strategy
