// A strategy chart in the words of the chart window and of the printed card: its tier, its
// sections, numbered lines with their shares, what forgetting each costs and what each
// plays, then the chart's return against perfect play and its cost. The printed card says
// exactly what the window does.
#pragma once

#include <cstdint>
#include <string>

#include "platform/boxes_and_files.h"
#include "platform/styled_text.h"
#include "strategy/strategy_chart.h"
#include "trainer/analysis/machine_chart.h"
#include "trainer/text/advice_text.h"

namespace zarvik::trainer {

// The table's machine as a chart's heading names it: with the band of the meter where the
// chart was made for one, else without any meter.
Machine chartMachine(Machine table, const MachineChart& chart);
// For a window `columns` characters wide; the cost per 1,000 games in the machine's money.
platform::StyledText chartText(const strategy::StrategyChart& chart, const Machine& machine, std::size_t columns);
// One page: the same lines in a table, section by section.
platform::PrintedPage chartPage(const strategy::StrategyChart& chart, const Machine& machine, platform::Paper paper);
// "Zarvik chart - Jacks or better, 5 coins, Beginner.pdf", "... Beginner card.pdf" for an index card.
std::string chartFileName(const Machine& machine, strategy::ChartTier tier, platform::Paper paper);

}  // namespace zarvik::trainer
