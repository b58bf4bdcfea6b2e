// The closed vocabulary of a chart's names: every word and qualifier a line may use, with its one meaning.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "strategy/hold_values.h"
#include "strategy/strategy_chart.h"

namespace zarvik::strategy {

struct ChartWord {
    std::string term;     // "high card", "gap", "One deuce"
    std::string meaning;  // one sentence or two, in this variation's words
};

// The words this chart's section headings, line names and printed patterns use, each once,
// in the order a player first meets them reading the chart from the top.
std::vector<ChartWord> chartVocabulary(const StrategyChart& chart);

// Every word a chart of the variation at these pays may use, section headings first.
std::vector<ChartWord> variationVocabulary(std::uint32_t variation, const PayAmounts& pays);

}  // namespace zarvik::strategy
