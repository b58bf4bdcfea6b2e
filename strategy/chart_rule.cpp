// The decision rule of every chart, written once: the first line a hold of the deal matches, and
// of the holds matching that line the one that pays most.
#include "strategy/chart_rule.h"

namespace zarvik::strategy {

ChartChoice chartChoice(const std::array<std::uint32_t, holdCount>& lineOfHold,
                        const std::array<HoldValue, holdCount>& values, const PaySquareSums& squares) {
    std::uint32_t first = offTheChart;
    std::uint32_t candidates = 0;  // the holds matching the first line, by mask
    for (HoldMask mask = 0; mask < holdCount; ++mask) {
        const std::uint32_t line = lineOfHold[mask];
        if (line < first) {
            first = line;
            candidates = 0;
        }
        if (line == first && line != offTheChart) candidates |= 1u << mask;
    }
    if (candidates == 0) return ChartChoice{};
    return ChartChoice{firstInPlayOrder(candidates, values, squares), first};
}

}  // namespace zarvik::strategy
