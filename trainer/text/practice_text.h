// The practice drill's words: right or wrong, the best holds against the player's, the
// scores, and what is said of the progress file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/styled_text.h"
#include "trainer/analysis/deal_analysis.h"
#include "trainer/review/reviewed_mistakes.h"
#include "trainer/session/practice_progress.h"

namespace zarvik::trainer {

inline constexpr platform::Rgb rightGreen{0, 128, 0};

// "Right: as good as the best hold." or "Wrong: your hold is 0.12 coins ($0.03) short."
platform::StyledLine verdictLine(double shortfallCoins, std::uint32_t centsPerCoin);
// The three best holds in coins, and the player's (marked ">") where it is not among them,
// each with its line of the chart, named by `lineName` for the deal `asked`.
platform::StyledText bestHoldsText(const DealAnalysis& analysis, HoldMask marked, const MistakeEntry& asked,
                                   const HoldNamer& lineName);
// "This practice: 3 of 4 right, 1.25 coins lost per 100 deals"
platform::StyledLine scoreLine(std::string_view label, const PracticeScore& score);
// Why the practice is not kept from one run to the next; nothing while it is.
std::string progressNote(PracticeProgressStatus status);

}  // namespace zarvik::trainer
