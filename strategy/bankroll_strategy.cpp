// The ways of play a bankroll is worked out for, by name, and the hold each plays on a deal.
#include "strategy/bankroll_strategy.h"

#include <string>

namespace zarvik::strategy {

namespace {

// The inverse of tierOf for the four chart tiers, so a new tier needs a case in both. The return
// after the switch is reached only by a value outside the cases.
PlayStrategy strategyOf(ChartTier tier) {
    switch (tier) {
        case ChartTier::Beginner: return PlayStrategy::Beginner;
        case ChartTier::Recreational: return PlayStrategy::Recreational;
        case ChartTier::Basic: return PlayStrategy::Basic;
        case ChartTier::Advanced: return PlayStrategy::Advanced;
    }
    return PlayStrategy::Basic;
}

}  // namespace

std::optional<PlayStrategy> playStrategyNamed(std::string_view name) {
    if (name == perfectPlayName) return PlayStrategy::Perfect;
    // A tier's own word is tried before the older names, so the table decides only what parseTier
    // turns down: "simple" then gives Beginner.
    if (const auto tier = parseTier(name)) return strategyOf(*tier);
    for (const PlayStrategyName& entry : olderTierNames)
        if (entry.name == name) return entry.strategy;
    return std::nullopt;
}

// An older name does not come back: "expert" found in the table gives Advanced, whose name here is
// its tier's word.
std::string_view nameOf(PlayStrategy strategy) {
    const auto tier = tierOf(strategy);
    return tier ? rulesOf(*tier).word : perfectPlayName;
}

std::vector<std::string_view> playStrategyWords() {
    std::vector<std::string_view> words{perfectPlayName};
    for (const TierRules& rules : tierRules) words.push_back(rules.word);
    for (const PlayStrategyName& entry : olderTierNames) words.push_back(entry.name);
    return words;
}

std::optional<ChartTier> tierOf(PlayStrategy strategy) {
    switch (strategy) {
        case PlayStrategy::Perfect: return std::nullopt;
        case PlayStrategy::Beginner: return ChartTier::Beginner;
        case PlayStrategy::Recreational: return ChartTier::Recreational;
        case PlayStrategy::Basic: return ChartTier::Basic;
        case PlayStrategy::Advanced: return ChartTier::Advanced;
    }
    return std::nullopt;
}

std::optional<HoldPolicy> HoldPolicy::make(PlayStrategy strategy, const PreparedGame& game, const PayAmounts& pays,
                                           std::uint32_t coins, WorkerPool& pool, std::stop_token stop) {
    HoldPolicy policy(strategy);
    if (const auto tier = tierOf(strategy)) {
        policy.chart_ = makeStrategyChart(game, pays, coins, *tier, pool, stop);
        // Giving up here matters: holdOf takes an empty chart_ for perfect play, so a policy kept
        // without its chart would play perfectly under a tier's name.
        if (!policy.chart_) return std::nullopt;
    }
    // Perfect play skips the chart, so this is its one look at the stop token.
    if (stop.stop_requested()) return std::nullopt;
    return policy;
}

HoldMask HoldPolicy::holdOf(const HoldValues& holds, const DealVisit& deal) const {
    // The chart's presence decides, not strategy_.
    if (chart_) return chart_->holdFor(holds, deal.deal.cards, deal.subsets);
    return bestHold(deal.values, TablePaySquareSums(holds, deal.subsets));
}

}  // namespace zarvik::strategy
