// The strategy chart of the machine and bet on the table, made once per machine and bet, and
// what it says of one deal: the line of each hold, and whether perfect play is an exception.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "strategy/strategy_chart.h"
#include "trainer/analysis/deal_analysis.h"
#include "trainer/analysis/machine_key.h"

namespace zarvik::trainer {

// The chart with the hold values of its pays, so that a deal's play costs microseconds.
struct MachineChart {
    MachineKey key;
    strategy::ChartTier tier = strategy::ChartTier::Basic;
    std::shared_ptr<const strategy::PreparedGame> game;
    std::unique_ptr<strategy::HoldValues> holds;  // at the chart's pays, on `game`
    strategy::StrategyChart chart;
};

// On the calling thread, with worker threads of its own; none when stopped first.
std::optional<std::shared_ptr<const MachineChart>> makeMachineChart(const MachineKey& key, strategy::ChartTier tier,
                                                                     std::stop_token stop);

// A chart line named whole, as the printed chart shows it: "One deuce, line 3: 4 to a royal
// flush", or "line 7: 4 to a flush" in a game without sections.
struct LineRef {
    std::string section;       // empty where the game has no sections
    std::uint32_t number = 0;  // from 1 within its section
    std::string name;
    std::string text() const { return strategy::namedLine(section, number, name); }
    friend bool operator==(const LineRef&, const LineRef&) = default;
};

// The line as a section of the chart prints it; none when the section does not list it.
std::optional<LineRef> lineInSection(const strategy::StrategyChart& chart, std::uint32_t section, std::uint32_t line);
// The line where the chart first prints it, for a line named apart from any deal.
std::optional<LineRef> firstPrintedLine(const strategy::StrategyChart& chart, std::uint32_t line);

struct ChartReading {
    std::array<std::optional<LineRef>, holdCount> lineOf;  // by hold mask; none: not on the chart
    HoldMask chartHold = 0;                                 // what the chart plays on the deal
    std::optional<LineRef> chartLine;                       // its line; none: draw five
    bool exception = false;                                 // perfect play is worth more
};

// Whether the chart is the deal's own: of its variation and bet, made for its band of the meter.
bool isChartOfDeal(const MachineChart& chart, const DealKey& deal);

// The chart's reading of a deal of its own variation.
ChartReading readDeal(const MachineChart& chart, const DealKey& deal);
// The line of one hold, for the deals of other machines of the same variation.
std::optional<LineRef> lineOfHold(const strategy::StrategyChart& chart, const std::array<CardCode, handSize>& cards,
                                  HoldMask hold);

}  // namespace zarvik::trainer
