// The exact chance of ruin on a trip of N rounds, from every bankroll at once.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "strategy/bankroll_round.h"

namespace zarvik::strategy {

// Ruin is being unable to stake the next round, having less than its P bets, before the
// trip's N rounds are played; what is left after the last round does not matter.
struct TripRuin {
    std::uint64_t gridCoins = 1;
    std::uint64_t stake = 1;   // in grid units
    std::uint32_t rounds = 0;
    // By bankroll in grid units below rounds * stake; from there on no trip is ruined, as
    // each round loses at most its stake.
    std::vector<double> risk;

    double riskFromCoins(std::uint64_t coins) const {
        const std::uint64_t units = coins / gridCoins;  // the rest can never be staked
        return units < risk.size() ? risk[units] : 0;
    }
};

// How many multiply-adds tripRuin takes for `rounds` rounds.
double tripRuinWork(const RoundPays& round, std::uint32_t rounds);

// Backwards over the rounds left: ruin(n, b) is 1 below one stake, and otherwise the
// chance-weighted ruin(n - 1, b - stake + total) over the round's totals. Nothing when
// stopped.
std::optional<TripRuin> tripRuin(const RoundPays& round, std::uint32_t rounds, std::stop_token stop = {});

}  // namespace zarvik::strategy
