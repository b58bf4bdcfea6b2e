// Which advice the panel shows at each moment of play: the deal's holds, the last draw's
// review, the double-up's chances, or the machine's returns between games.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/styled_text.h"
#include "trainer/analysis/deal_analysis.h"
#include "trainer/analysis/machine_chart.h"
#include "trainer/analysis/machine_returns.h"
#include "trainer/at_table/table_watch.h"

namespace zarvik::trainer {

struct AdviceSources {
    const TableWatch& table;
    // The analysis of the deal in play or of the last one drawn; null while it is worked out.
    const DealAnalysis* deal = nullptr;
    const ChartReading* reading = nullptr;  // the chart's reading of that deal, where a chart is made
    std::optional<HoldMask> asking;         // the hold the Strategy check asks about
    bool tiesInTableOrder = false;
    // The table machine's returns, once worked out; asked for only between games.
    std::function<std::optional<MachineReturns>()> returns;
};

struct AdviceShown {
    platform::StyledText text;
    std::vector<std::optional<HoldMask>> holdOfLine;  // the hold listed on each line, for clicks
};

// Nothing while a deal's cards are being turned up: its advice comes with its last card.
std::optional<AdviceShown> adviceFor(const AdviceSources& sources);

}  // namespace zarvik::trainer
