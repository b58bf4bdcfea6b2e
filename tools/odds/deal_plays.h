// zarvik-odds strategy --deals: what the chart plays on each deal read, one line a deal.
#pragma once

#include <istream>
#include <ostream>

#include "strategy/hold_values.h"
#include "strategy/strategy_chart.h"

namespace zarvik::odds {

// Reads deals, five cards a line (blank lines skipped), and prints for each
// "deal\t<cards>\t<section>\t<line number>\t<line name>\t<held cards>", with "-" for the
// number and name of a deal on no line and for a hold of nothing. `holds` is of the chart's
// game and pays. A line that is not a deal throws BadInput naming its number; the deals
// before it are printed already.
void printDealPlays(const strategy::StrategyChart& chart, const strategy::HoldValues& holds, std::istream& deals,
                    std::ostream& out);

}  // namespace zarvik::odds
