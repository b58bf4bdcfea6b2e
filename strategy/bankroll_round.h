// The pay of one round of P hands from one deal, on the grid of whole units a trip moves by.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "strategy/bankroll_mixture.h"

namespace zarvik::strategy {

class WorkerPool;

struct RoundPays {
    // Every stake and pay is a whole number of these coins: the greatest common divisor of
    // the round's stake and every pay a hand reaches.
    std::uint64_t gridCoins = 1;
    std::uint64_t stake = 1;            // the round's P bets, in grid units
    std::vector<std::uint64_t> totals;  // the round's total pay in grid units, ascending and distinct
    std::vector<double> chances;        // of each total
};

// How much work roundPays does: for each group, the ways of sharing P hands among its pay
// levels. Saturates far above any limit worth having.
double roundPaysWork(const PayMixture& mixture, std::uint32_t plays);
// How many totals roundPays keeps while it works, before equal totals are merged.
double roundPaysStates(const PayMixture& mixture, std::uint32_t plays);

// The exact distribution of a round's total pay. For one hand it is the hand's; for more,
// each group's P draws are counted by how many end on each pay level, weighted by the
// multinomial chance, and added up over the groups, in pieces over the pool's threads when
// given. Nothing when stopped.
std::optional<RoundPays> roundPays(const PayMixture& mixture, std::uint32_t plays, std::stop_token stop = {},
                                   WorkerPool* pool = nullptr);

}  // namespace zarvik::strategy
