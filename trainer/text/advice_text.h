// The advice's text for each moment of play: the deal's holds, the review of a draw, the
// double-up's chances, the returns between games, and the question before a costly draw.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/styled_text.h"
#include "trainer/analysis/deal_analysis.h"
#include "trainer/analysis/double_up_odds.h"
#include "trainer/analysis/machine_chart.h"
#include "trainer/analysis/machine_returns.h"
#include "trainer/analysis/meter_bands.h"

namespace zarvik::trainer {

// The widest line of advice, in characters: the panel is made this wide.
inline constexpr int adviceColumns = 48;

// At least this many holds are listed in a deal, and more while they tie with the last.
inline constexpr std::uint32_t listedHolds = 8;
inline constexpr std::uint32_t mostListedHolds = 14;

struct Machine {
    std::uint32_t variation = 0;
    std::uint32_t denomination = 0;
    std::uint32_t coins = 1;
    std::uint32_t meter = 0;
    bool progressive = false;  // only a progressive machine shows, and pays, its meter
    std::optional<MeterBand> meterBand;  // a chart's: the band of the meter it was made for
};
// Said where the chart's play is not the deal's best hold: "The chart says line 41, keep 4♥
// 5♥ 2♥. This deal is an exception: keeping 2♥ alone pays 0.07 coins more."
std::string exceptionText(const DealAnalysis& analysis, const ChartReading& chart);

// "Jacks or better · 25c · 1 coin · meter 1,234"; no meter on a machine without Progressive
std::string machineText(const Machine& machine);

struct AdviceStyle {
    std::uint32_t denomination = 0;
    // Holds of equal value in the table's card order (leftmost first) instead of as the
    // engine and zarvik-odds rank them.
    bool tiesInTableOrder = false;
};

// The holds in the order they are listed.
std::array<HoldAdvice, holdCount> listedOrder(const DealAnalysis& analysis, bool tiesInTableOrder);

struct DealAdvice {
    platform::StyledText text;
    std::vector<std::optional<HoldMask>> holdOfLine;  // the hold listed on each line
};
// The deal's best holds with the player's marking marked ">" and its shortfall; with the
// chart's reading of the deal, each hold's line and whether perfect play is an exception.
DealAdvice dealAdvice(const DealAnalysis& analysis, HoldMask marked, const AdviceStyle& style,
                      const ChartReading* chart = nullptr);
// What was held against the best hold, and the cost of the difference.
platform::StyledText drawReview(const DealAnalysis& analysis, HoldMask held, const AdviceStyle& style,
                                const ChartReading* chart = nullptr);

struct DoubleUpMoment {
    std::optional<CardCode> dealer;  // shown once the double-up is dealt
    DoubleUpOdds odds;
    std::uint32_t win = 0;  // coins at stake
    std::uint32_t cap = 0;  // the most a won double-up pays
    std::uint32_t centsPerCoin = 0;
};
// The chances of win, tie and loss with the money of each, doubling against stopping.
platform::StyledText doubleUpAdvice(const DoubleUpMoment& moment);

// The return with perfect play at the bet and, below five coins, at five coins.
platform::StyledText betweenGames(const Machine& machine, const std::optional<MachineReturns>& returns);

// The question before a draw that costs more than the threshold.
platform::StyledText strategyCheckText(const DealAnalysis& analysis, HoldMask drawn, std::uint32_t centsPerCoin,
                                       const ChartReading* chart = nullptr);

}  // namespace zarvik::trainer
