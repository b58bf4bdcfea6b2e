// The ways of play a bankroll is worked out for, by name, and the hold each plays on a deal.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string_view>
#include <vector>

#include "strategy/deal_loop.h"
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

// The names a player may give besides the tiers' own (see chart_tiers.h): perfect play, and
// the older names of two tiers.
inline constexpr std::string_view perfectPlayName = "perfect";
inline constexpr std::array<PlayStrategyName, 2> olderTierNames = {{
    {"simple", PlayStrategy::Beginner},
    {"expert", PlayStrategy::Advanced},
}};

std::optional<PlayStrategy> playStrategyNamed(std::string_view name);
// Its own name: "perfect", or its tier's word.
std::string_view nameOf(PlayStrategy strategy);
// Every name a player may give, each strategy's own first, then the older names.
std::vector<std::string_view> playStrategyWords();
// The chart tier a strategy follows; none for perfect play.
std::optional<ChartTier> tierOf(PlayStrategy strategy);

// Which hold a strategy plays on each deal. Immutable once made: share it between threads.
class HoldPolicy {
public:
    // Perfect play needs nothing; a chart tier is made for the pays, about half a second on
    // a few cores (an Advanced one up to two seconds). Nothing when stopped.
    static std::optional<HoldPolicy> make(PlayStrategy strategy, const PreparedGame& game, const PayAmounts& pays,
                                          std::uint32_t coins, WorkerPool& pool, std::stop_token stop = {});

    PlayStrategy strategy() const { return strategy_; }
    // The chart followed; none for perfect play.
    const StrategyChart* chart() const { return chart_ ? &*chart_ : nullptr; }

    // The hold played on a deal of the one loop over every deal, by the mask over its sorted
    // cards; `holds` are of the pays the policy was made for.
    HoldMask holdOf(const HoldValues& holds, const DealVisit& deal) const;

private:
    explicit HoldPolicy(PlayStrategy strategy) : strategy_(strategy) {}

    PlayStrategy strategy_;
    std::optional<StrategyChart> chart_;
};

}  // namespace zarvik::strategy
