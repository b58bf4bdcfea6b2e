// The exact return of a variation under optimal play, over every possible deal.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "strategy/hold_values.h"
#include "strategy/prepared_game.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

struct GameReturn {
    double returnFraction = 0;                       // expected pay per coin bet
    double variance = 0;                             // of one game's pay, in units of the bet
    std::array<double, handRankCount> finalRanks{};  // probability of ending on each rank

    double standardDeviation() const { return std::sqrt(variance); }
};

// Every deal is played with the hold of the highest expected pay, ties as bestHold settles
// them; coins is 1..5.
GameReturn computeReturn(const PreparedGame& game, std::uint32_t coins, std::uint32_t meter);
// The same for any pay amounts (see payAmounts) with `coins` bet, on the pool's threads,
// each of which keeps about 220 KB of totals. The sums are exact integers, so every
// thread count gives the same bits.
GameReturn computeReturn(const PreparedGame& game, const PayAmounts& pays, std::uint32_t coins, WorkerPool& pool);

}  // namespace zarvik::strategy
