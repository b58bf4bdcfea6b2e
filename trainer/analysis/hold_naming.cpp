// Looks a hold's pattern up on a chart, or names its kind by the rules.
#include "trainer/analysis/hold_naming.h"

#include "strategy/pattern_names.h"
#include "trainer/analysis/prepared_games.h"

namespace zarvik::trainer {

// Names a hold from what the caller passes in and keeps no charts itself. The chart is not
// compared with the variation and coins in `held`, so the caller must pair them correctly; a null
// chart gives empty text from lineText() and the kind from lineOrKind().
std::string lineText(const MachineChart* chart, const NamedHold& held) {
    if (chart == nullptr) return {};
    const auto onChart = lineOfHold(chart->chart, held.cards, held.hold);
    // A string_view does not become a string implicitly, so the fallback is converted explicitly.
    return onChart ? onChart->text() : std::string(notOnTheChart);
}

std::string kindOf(const NamedHold& held) {
    const auto game = preparedGame(held.variation);
    if (!game) return {};
    const strategy::PatternNames names(game->scorer, strategy::payAmounts(held.variation, held.coins, held.meter));
    return names.nameOf(strategy::patternOf(held.variation, held.cards, held.hold));
}

std::string lineOrKind(const MachineChart* chart, const NamedHold& held) {
    if (chart != nullptr)
        if (const auto onChart = lineOfHold(chart->chart, held.cards, held.hold)) return onChart->name;
    return kindOf(held);
}

}  // namespace zarvik::trainer
