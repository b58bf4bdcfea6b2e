// The advice's best hold in words, for a screen reader: "Best: hold King of hearts and King of
// clubs, 1.54 coins".
#pragma once

#include <string>

#include "trainer/analysis/deal_analysis.h"

namespace zarvik::trainer {

std::string bestHoldWords(const DealAnalysis& analysis);

}  // namespace zarvik::trainer
