// The four tiers of strategy charts, from Beginner to Advanced: what each lets a line say, and how many lines it allows.
#include "strategy/chart_tiers.h"

namespace zarvik::strategy {

std::optional<ChartTier> parseTier(std::string_view word) {
    for (const TierRules& rules : tierRules) {
        if (rules.word == word) return rules.tier;
    }
    return std::nullopt;
}

}  // namespace zarvik::strategy
