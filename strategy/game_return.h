// The exact return of a variation under optimal play, over every possible deal.
#pragma once

#include <array>
#include <cstdint>

#include "strategy/prepared_game.h"

namespace zarvik::strategy {

struct GameReturn {
    double returnFraction = 0;                       // expected pay per coin bet
    std::array<double, handRankCount> finalRanks{};  // probability of ending on each rank
};

// Every deal is played with the hold of the highest expected pay (ties as bestHold).
GameReturn computeReturn(const PreparedGame& game, std::uint32_t coins, std::uint32_t meter);

}  // namespace zarvik::strategy
