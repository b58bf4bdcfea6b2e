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

// One printed line: its number within the section it is printed under, that section, its
// name and the words after the name (StrategyChart::summary, or the entries a section's
// deals play).
struct PrintedLine {
    std::uint32_t number = 0;
    std::string section;
    std::string name;
    std::string words;
};

// A section as the player reads it: its heading and its lines, first to last. A deal of the
// section keeps the first of these lines it holds.
struct PrintedSection {
    std::string name;
    std::vector<GivenLine> lines;
};

// The chart the lines print, a section for each of the game's, top to bottom: a line printed
// in several sections is read in each with the words printed there. Nothing when some words
// do not read, or a section's numbers repeat or leave gaps, or it names a line twice.
std::optional<std::vector<PrintedSection>> readPrintedChart(const PreparedGame& game, const PayAmounts& pays,
                                                       const std::vector<PrintedLine>& printed);

}  // namespace zarvik::strategy
