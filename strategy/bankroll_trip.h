// The chance of ruin on a trip of N rounds, from every bankroll at once, exact but for a bound
// it states.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <stop_token>
#include <vector>

#include "strategy/bankroll_round.h"

namespace zarvik::strategy {

class WorkerPool;

// A risk below this after any round is taken as none, and totals of a round that together
// come up less often than this are left out. Ruin falls as the bankroll grows, so what is
// dropped is the far tail of rich bankrolls; each round's risk falls short by at most twice
// this, and the trip's by at most 2 rounds times this.
inline constexpr double tripNegligibleRisk = 1e-16;

// Ruin is being unable to stake the next round, having less than its P bets, before the
// trip's N rounds are played; what is left after the last round does not matter.
struct TripRuin {
    std::uint64_t gridCoins = 1;
    std::uint64_t stake = 1;   // in grid units
    std::uint32_t rounds = 0;
    // By bankroll in grid units; from its end on, the risk is below what the trip can tell
    // (or none at all, from rounds * stake on, as each round loses at most its stake).
    std::vector<double> risk;
    double work = 0;      // the multiply-adds it took
    double maxError = 0;  // each risk is at most this much below the exact one
    bool complete = true;  // false when it stopped at its work limit, with no figures

    double riskFromCoins(std::uint64_t coins) const {
        const std::uint64_t units = coins / gridCoins;  // the rest can never be staked
        return units < risk.size() ? risk[units] : 0;
    }
};

// How many multiply-adds tripRuin takes for `rounds` rounds at most: the count without
// dropping a negligible tail.
double tripRuinWork(const RoundPays& round, std::uint32_t rounds);

// Backwards over the rounds left: ruin(n, b) is 1 below one stake, and otherwise the
// chance-weighted ruin(n - 1, b - stake + total) over the round's totals. A round's
// bankrolls are shared out over the pool's threads when it is long, each worked out
// in the same order whoever works it, so that the figures are the same for any threads.
// Stops, incomplete, once its next round would take it past `workLimit` multiply-adds.
// Nothing when stopped.
std::optional<TripRuin> tripRuin(const RoundPays& round, std::uint32_t rounds, std::stop_token stop = {},
                                 WorkerPool* pool = nullptr,
                                 double workLimit = std::numeric_limits<double>::infinity());

}  // namespace zarvik::strategy
