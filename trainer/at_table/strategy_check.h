// The question before a draw whose hold costs more than the warning threshold.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/boxes_and_files.h"
#include "platform/types.h"
#include "trainer/analysis/deal_analysis.h"
#include "platform/types.h"
#include "trainer/analysis/machine_chart.h"

namespace zarvik::trainer {

// "Draw anyway" (D) or "Change hold" (the default, and Escape). True when the draw goes on.
// The box keeps the card row (client pixels) in sight: its cards are what the player is asked about.
// `tell`, when given, hears the question in words as it appears.
bool drawAnyway(const DealAnalysis& analysis, HoldMask drawn, std::uint32_t centsPerCoin, const platform::Rect& cardRow,
                const ChartReading* chart, const std::function<void(std::string)>& tell = {});

// A question as a screen reader says it: its title, then its lines, the suits in words.
std::string questionWords(const platform::Question& question);

}  // namespace zarvik::trainer
