// The question before a draw whose hold costs more than the warning threshold.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "trainer/analysis/deal_analysis.h"
#include "platform/types.h"
#include "trainer/analysis/machine_chart.h"

namespace zarvik::trainer {

// "Draw anyway" (D) or "Change hold" (the default, and Escape). True when the draw goes on.
// The box keeps the card row (client pixels) in sight: its cards are what the player is asked about.
bool drawAnyway(const DealAnalysis& analysis, HoldMask drawn, std::uint32_t centsPerCoin, const platform::Rect& cardRow,
                const ChartReading* chart);

}  // namespace zarvik::trainer
