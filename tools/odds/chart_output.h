// The printed forms of a strategy chart: for people, and for machines with --patterns.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include "strategy/strategy_chart.h"

namespace zarvik::odds {

// The numbered lines with their names, readable patterns and shares, the returns and the
// cost, then the `exceptions` costliest exceptions; `heading` says whose chart it is.
void printChartForPeople(const strategy::StrategyChart& chart, std::string_view heading, std::uint32_t exceptions,
                         std::ostream& out);

// "# chart-return 0.99542934", "# perfect-return 0.99543904", then a line per chart line:
// "<n>\t<name>\t<pattern> <pattern> ...", then one per exception:
// "<five cards>\t<chart's hold>\t<best hold>\t<loss in coins>".
void printChartForMachines(const strategy::StrategyChart& chart, std::uint32_t exceptions, std::ostream& out);

}  // namespace zarvik::odds
