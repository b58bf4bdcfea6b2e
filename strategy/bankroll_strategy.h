// The ways of play a bankroll is worked out for, by name, and the hold each plays on a deal.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string_view>

#include "strategy/hold_order.h"
#include "strategy/hold_values.h"
#include "strategy/prepared_game.h"
#include "strategy/strategy_chart.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

// Perfect play, or one tier of strategy chart followed exactly.
enum class PlayStrategy : std::uint8_t { Perfect, Beginner, Recreational, Basic, Advanced };

struct PlayStrategyName {
    std::string_view name;
    PlayStrategy strategy;
};

// Every name a player may give; each strategy's own name comes first, then the older
// names of the tiers ("simple" and "expert").
inline constexpr std::array<PlayStrategyName, 7> playStrategyNames = {{
    {"perfect", PlayStrategy::Perfect},
    {"beginner", PlayStrategy::Beginner},
    {"recreational", PlayStrategy::Recreational},
    {"basic", PlayStrategy::Basic},
    {"advanced", PlayStrategy::Advanced},
    {"simple", PlayStrategy::Beginner},
    {"expert", PlayStrategy::Advanced},
}};

std::optional<PlayStrategy> playStrategyNamed(std::string_view name);
std::string_view nameOf(PlayStrategy strategy);
// Whether the engine can play it yet: of the chart tiers only one is made so far.
bool isBuilt(PlayStrategy strategy);

// Which hold a strategy plays on each deal. Immutable once made: share it between threads.
class HoldPolicy {
public:
    // Perfect play needs nothing; a chart tier is made for the pays, about half a second on
    // a few cores. Nothing when stopped. `strategy` must be built (see isBuilt).
    static std::optional<HoldPolicy> make(PlayStrategy strategy, const PreparedGame& game, const PayAmounts& pays,
                                          std::uint32_t coins, WorkerPool& pool, std::stop_token stop = {});

    PlayStrategy strategy() const { return strategy_; }
    // The chart followed; none for perfect play.
    const StrategyChart* chart() const { return chart_ ? &*chart_ : nullptr; }

    // The hold played on a deal in ascending card order, from the values of its holds.
    HoldMask holdOf(const DealCards& deal, const std::array<HoldValue, holdCount>& values,
                    const PaySquareSums& squares) const;

private:
    explicit HoldPolicy(PlayStrategy strategy) : strategy_(strategy) {}

    PlayStrategy strategy_;
    std::optional<StrategyChart> chart_;
};

}  // namespace zarvik::strategy
