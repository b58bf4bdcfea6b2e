// Every deal played by one strategy, gathered into the draw groups of its pay mixture.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>

#include "strategy/bankroll_mixture.h"
#include "strategy/bankroll_strategy.h"
#include "strategy/hold_values.h"
#include "strategy/prepared_game.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

// Each deal (one per suit renaming, weighted) is valued exactly and played as `policy`
// plays it; its hold's draws, counted by final rank, are merged by pay level. The pay
// levels are the distinct pays that some draw reaches. The result is the same for every
// thread count. Nothing when stopped. `policy` must be made for these pays and coins.
std::optional<PayMixture> strategyMixture(const PreparedGame& game, const PayAmounts& pays, std::uint32_t coins,
                                          const HoldPolicy& policy, WorkerPool& pool, std::stop_token stop = {});

}  // namespace zarvik::strategy
