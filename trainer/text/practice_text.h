// The practice drill's words: right or wrong, the best holds against the player's, the
// scores, and what is said of the progress file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/styled_text.h"
#include "trainer/analysis/deal_analysis.h"
#include "trainer/analysis/machine_chart.h"
#include "trainer/practice/practice_deals.h"
#include "trainer/review/reviewed_mistakes.h"
#include "trainer/session/practice_progress.h"

namespace zarvik::trainer {

inline constexpr platform::Rgb rightGreen{0, 128, 0};

// "Right: as good as the best hold." or "Wrong: your hold is 0.12 coins ($0.03) short."
platform::StyledLine verdictLine(double shortfallCoins, std::uint32_t centsPerCoin);
// The verdict with the chart's reading of the deal, where the practice has one: on an
// exception the chart's own hold is "Right by the chart", and the exception is said.
platform::StyledText verdictText(const DealAnalysis& analysis, HoldMask marked, std::uint32_t centsPerCoin,
                                 const ChartReading* chart);
// The three best holds in coins, and the player's (marked ">") where it is not among them,
// each with its line of the chart, named by `lineName` for the deal `asked`.
platform::StyledText bestHoldsText(const DealAnalysis& analysis, HoldMask marked, const MistakeEntry& asked,
                                   const HoldNamer& lineName);
// "This practice: 3 of 4 right, 1.25 coins lost per 100 deals"
platform::StyledLine scoreLine(std::string_view label, const PracticeScore& score);
// Why the practice is not kept from one run to the next; nothing while it is.
std::string progressNote(PracticeProgressStatus status);

// Why a source has no deal to give now.
struct NoDeal {
    PracticeSource source = PracticeSource::ThisMachine;
    bool readingMistakes = false;
    bool chartMade = false;  // the table's, which the weak lines are found on
};
std::string noDealText(const NoDeal& why);
// "Line 7: 4 to a flush, where 12 of your mistakes cost $3.40": the weak line a deal drills.
platform::StyledLine drilledLineText(const strategy::StrategyChart& chart, const WeakLine& weak);

}  // namespace zarvik::trainer
