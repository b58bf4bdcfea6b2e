// The printed forms of a strategy chart: for people, and for machines with --patterns.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include <vector>

#include "strategy/chart_vocabulary.h"
#include "strategy/strategy_chart.h"

namespace zarvik::odds {

// Section by section, the numbered lines with their names, shares, what forgetting each
// costs and what each plays, then the returns and the cost; then the `exceptions`
// costliest exceptions and the share of the chart's loss on each line. `heading` says
// whose chart it is.
void printChartForPeople(const strategy::StrategyChart& chart, std::string_view heading, std::uint32_t exceptions,
                         std::ostream& out);

// "# chart-return 0.99542934", "# perfect-return 0.99543904", then a line per chart line
// and section it is played in: "<n>\t<section>\t<name>\t<entry> <entry> ...", then one per
// exception: "<five cards>\t<chart's hold>\t<best hold>\t<loss in coins>".
// Each word with its meaning, the meanings wrapped in a column of their own.
void printWords(const std::vector<strategy::ChartWord>& words, std::ostream& out);

void printChartForMachines(const strategy::StrategyChart& chart, std::uint32_t exceptions, std::ostream& out);

}  // namespace zarvik::odds
