// A strategy chart in the words of the chart window and of the printed card: numbered lines
// with their shares and patterns, the chart's return against perfect play, and its cost.
#pragma once

#include <cstdint>

#include "platform/boxes_and_files.h"
#include "platform/styled_text.h"
#include "strategy/strategy_chart.h"
#include "trainer/text/advice_text.h"

namespace zarvik::trainer {

// For a window `columns` characters wide; the cost per 1,000 games in the machine's money.
platform::StyledText chartText(const strategy::StrategyChart& chart, const Machine& machine, std::size_t columns);
// One page: the same lines in a table.
platform::PrintedPage chartPage(const strategy::StrategyChart& chart, const Machine& machine);
// "Zarvik chart - Jacks or better, 5 coins.pdf"
std::string chartFileName(const Machine& machine);

}  // namespace zarvik::trainer
