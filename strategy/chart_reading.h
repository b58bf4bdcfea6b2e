// Reads a printed chart back, line by line and section by section, into the chart it prints.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "strategy/hold_values.h"
#include "strategy/prepared_game.h"
#include "strategy/strategy_chart.h"

namespace zarvik::strategy {

// One printed line: its number, the section it is printed under, its name and the words
// after the name (StrategyChart::summary, or the entries a section's deals play).
struct PrintedLine {
    std::uint32_t number = 0;
    std::string section;
    std::string name;
    std::string words;
};

// The chart the lines print, lines of one number read as one line from every section it
// is printed in, in the order of their numbers. Nothing when some words do not read.
std::optional<std::vector<GivenLine>> readPrintedChart(const PreparedGame& game, const PayAmounts& pays,
                                                       const std::vector<PrintedLine>& printed);

}  // namespace zarvik::strategy
