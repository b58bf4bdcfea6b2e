// What a bankroll needs kept for one machine, bet and strategy: its pay mixture and perfect play's.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>

#include "strategy/bankroll_mixture.h"
#include "strategy/bankroll_strategy.h"
#include "strategy/hold_values.h"
#include "strategy/prepared_game.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

// Every figure of a bankroll comes from these in milliseconds, so a window keeps them while
// the machine, bet, meter and strategy stay, and asks again whenever another input changes.
struct BankrollTables {
    PlayStrategy strategy = PlayStrategy::Perfect;
    std::shared_ptr<const PayMixture> chosen;
    std::shared_ptr<const PayMixture> perfect;  // the same as chosen for perfect play
};

// The strategy's mixture over every deal, and perfect play's beside a chart's, for the
// pays with `coins` bet; about 0.1 s, or 0.6 s with a chart to make, on a few cores.
// Nothing when stopped.
std::optional<BankrollTables> prepareBankrollTables(const PreparedGame& game, const PayAmounts& pays,
                                                    std::uint32_t coins, PlayStrategy strategy, WorkerPool& pool,
                                                    std::stop_token stop = {});

}  // namespace zarvik::strategy
