// The words a printed chart uses, each with its meaning, for the small box beside its lines.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "strategy/strategy_chart.h"

namespace zarvik::trainer {

// Term and meaning: the chart's section headings, and its variation's high cards and wild
// cards, with the words its line names use.
using ChartWordList = std::vector<std::pair<std::string, std::string>>;
ChartWordList chartWords(const strategy::StrategyChart& chart);

}  // namespace zarvik::trainer
