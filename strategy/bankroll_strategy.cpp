// The ways of play a bankroll is worked out for, by name, and the hold each plays on a deal.
#include "strategy/bankroll_strategy.h"

#include <stdexcept>
#include <string>

namespace zarvik::strategy {

std::optional<PlayStrategy> playStrategyNamed(std::string_view name) {
    for (const PlayStrategyName& entry : playStrategyNames) {
        if (entry.name == name) return entry.strategy;
    }
    return std::nullopt;
}

std::string_view nameOf(PlayStrategy strategy) {
    for (const PlayStrategyName& entry : playStrategyNames) {
        if (entry.strategy == strategy) return entry.name;
    }
    return {};
}

// Today's one chart maker stands for the basic tier; the others come with the tiered maker.
bool isBuilt(PlayStrategy strategy) { return strategy == PlayStrategy::Perfect || strategy == PlayStrategy::Basic; }

std::optional<HoldPolicy> HoldPolicy::make(PlayStrategy strategy, const PreparedGame& game, const PayAmounts& pays,
                                           std::uint32_t coins, WorkerPool& pool, std::stop_token stop) {
    if (!isBuilt(strategy)) throw std::invalid_argument("the " + std::string(nameOf(strategy)) + " chart is not built yet");
    HoldPolicy policy(strategy);
    if (strategy != PlayStrategy::Perfect) {
        policy.chart_ = makeStrategyChart(game, pays, coins, pool, stop);
        if (!policy.chart_) return std::nullopt;
    }
    if (stop.stop_requested()) return std::nullopt;
    return policy;
}

HoldMask HoldPolicy::holdOf(const DealCards& deal, const std::array<HoldValue, holdCount>& values,
                            const PaySquareSums& squares) const {
    // The deal is in ascending order, so the chart's player masks are the engine's masks.
    return chart_ ? chart_->playOf(deal, values, squares).hold : bestHold(values, squares);
}

}  // namespace zarvik::strategy
