// Looks a hold's pattern up on the kept chart of its machine, or names its kind by the rules.
#include "trainer/analysis/hold_names.h"

#include "strategy/pattern_names.h"
#include "trainer/analysis/prepared_games.h"

namespace zarvik::trainer {

// Names a hold by its line on the chart held for the variation and coins, or by its kind worked
// out from the prepared tables. addChart() fills the map that line() and lineText() read through
// chartFor(), while lineOrKind() tries line() first and then kind(). Neither tier nor meter is in
// the key, so a chart of another tier also replaces the one held.
void HoldNames::addChart(std::shared_ptr<const MachineChart> chart) {
    if (!chart) return;
    charts_[{chart->key.variation, chart->key.coins}] = std::move(chart);
}

std::shared_ptr<const MachineChart> HoldNames::chartFor(std::uint32_t variation, std::uint32_t coins) const {
    const auto found = charts_.find({variation, coins});
    return found == charts_.end() ? nullptr : found->second;
}

std::optional<LineRef> HoldNames::line(std::uint32_t variation, std::uint32_t coins,
                                       const std::array<CardCode, handSize>& cards, HoldMask hold) const {
    const auto chart = chartFor(variation, coins);
    // None has two meanings here, no chart or no line for the hold. lineText() therefore does its
    // own lookup to tell them apart.
    if (!chart) return std::nullopt;
    return lineOfHold(chart->chart, cards, hold);
}

std::string HoldNames::lineText(std::uint32_t variation, std::uint32_t coins,
                                const std::array<CardCode, handSize>& cards, HoldMask hold) const {
    const auto chart = chartFor(variation, coins);
    if (!chart) return {};
    const auto onChart = lineOfHold(chart->chart, cards, hold);
    return onChart ? onChart->text() : "not on the chart";
}

std::string HoldNames::kind(std::uint32_t variation, std::uint32_t coins, std::uint32_t meter,
                            const std::array<CardCode, handSize>& cards, HoldMask hold) const {
    // The first call for a variation may build its tables, or wait for another thread's build.
    const auto game = preparedGame(variation);
    if (!game) return {};
    const strategy::PatternNames names(game->scorer, strategy::payAmounts(variation, coins, meter));
    return names.nameOf(strategy::patternOf(variation, cards, hold));
}

std::string HoldNames::lineOrKind(std::uint32_t variation, std::uint32_t coins, std::uint32_t meter,
                                  const std::array<CardCode, handSize>& cards, HoldMask hold) const {
    if (const auto onChart = line(variation, coins, cards, hold)) return onChart->name;
    // Only this path uses the meter; a chart is found without it.
    return kind(variation, coins, meter, cards, hold);
}

}  // namespace zarvik::trainer
