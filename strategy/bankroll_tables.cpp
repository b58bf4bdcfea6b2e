// What a bankroll needs kept for one machine, bet and strategy: its pay mixture and perfect play's.
#include "strategy/bankroll_tables.h"

#include "strategy/bankroll_deals.h"

namespace zarvik::strategy {

namespace {

// Makes the policy, then the mixture of the pays its holds lead to. The policy lives only for this
// call; null means that one of the two steps gave nothing.
std::shared_ptr<const PayMixture> mixtureOf(PlayStrategy strategy, const PreparedGame& game, const PayAmounts& pays,
                                            std::uint32_t coins, WorkerPool& pool, std::stop_token stop) {
    const auto policy = HoldPolicy::make(strategy, game, pays, coins, pool, stop);
    if (!policy) return nullptr;
    auto mixture = strategyMixture(game, pays, coins, *policy, pool, stop);
    if (!mixture) return nullptr;
    return std::make_shared<const PayMixture>(std::move(*mixture));
}

}  // namespace

std::optional<BankrollTables> prepareBankrollTables(const PreparedGame& game, const PayAmounts& pays,
                                                    std::uint32_t coins, PlayStrategy strategy, WorkerPool& pool,
                                                    std::stop_token stop) {
    BankrollTables tables;
    tables.strategy = strategy;
    tables.chosen = mixtureOf(strategy, game, pays, coins, pool, stop);
    // Stops before the second mixture is begun, so a caller never gets half the tables.
    if (!tables.chosen) return std::nullopt;
    // Perfect play shares one mixture under both pointers instead of working it out twice.
    // TripMemo compares mixtures by address, so both then match the same kept trip.
    tables.perfect = strategy == PlayStrategy::Perfect ? tables.chosen
                                                       : mixtureOf(PlayStrategy::Perfect, game, pays, coins, pool, stop);
    if (!tables.perfect) return std::nullopt;
    return tables;
}

}  // namespace zarvik::strategy
