// The words a printed chart uses, each with its meaning, for the small box beside its lines.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "strategy/strategy_chart.h"

namespace zarvik::trainer {

// Term and meaning of every word the chart uses, in reading order, from its one vocabulary.
using ChartWordList = std::vector<std::pair<std::string, std::string>>;
ChartWordList chartWords(const strategy::StrategyChart& chart);

}  // namespace zarvik::trainer
