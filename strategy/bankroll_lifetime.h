// The lifetime risk of ruin from a bankroll: rho^B, rho solving E[rho^(round's net in bets)] = 1.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <stop_token>

#include "strategy/bankroll_mixture.h"

namespace zarvik::strategy {

struct LifetimeRuin {
    double logRho = 0;  // ln rho, below 0; minus infinity when no round can lose

    double riskFrom(double bets) const { return bets <= 0 ? 1 : std::exp(logRho * bets); }
    // The bankroll in bets whose risk is `risk`, 0 < risk < 1.
    double bankrollFor(double risk) const { return std::isinf(logRho) ? 0 : std::log(risk) / logRho; }
};

// Rounds of `plays` hands from one deal, `cashback` (a share of every bet, 0 .. 0.05)
// added to each hand's net: rho in (0, 1) solves the sum over deals of the deal's share
// times (sum of p rho^(pay - 1 + c))^P = 1, pays in bets, where p is the chance of each
// pay in one draw to the deal's held cards. None when the return with cashback is at most
// 100%, as ruin is then certain from any bankroll; also none when stopped.
std::optional<LifetimeRuin> lifetimeRuin(const PayMixture& mixture, std::uint32_t plays, double cashback,
                                         std::stop_token stop = {});

// Whether the return with cashback is at most 100%: the lifetime risk is then 100%.
bool ruinIsCertain(double returnFraction, double cashback);

}  // namespace zarvik::strategy
