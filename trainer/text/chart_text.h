// A strategy chart in the words of the chart window and of the printed card: its tier, its
// sections, lines numbered within them with what each plays; the window adds their shares,
// what forgetting each costs, and the chart's cost against perfect play.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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
// The card a player takes to the table: the game and its pays, the lines numbered within
// their sections with the patterns of the tiers that list them, a box of the words they use,
// and the chart's return; on as many pages or card sides as it needs.
platform::PrintedPage chartPage(const strategy::StrategyChart& chart, const Machine& machine, platform::Paper paper,
                                const std::vector<std::pair<std::string, std::string>>& words);
// "Zarvik chart - Jacks or better, 5 coins, Beginner.pdf", "... Beginner card.pdf" for an index card.
std::string chartFileName(const Machine& machine, strategy::ChartTier tier, platform::Paper paper);

}  // namespace zarvik::trainer
