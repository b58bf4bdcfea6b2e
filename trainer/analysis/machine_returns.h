// A machine's return with perfect play at the bet and at five coins, for the same meter.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>

#include "trainer/analysis/machine_key.h"

namespace zarvik::trainer {

struct MachineReturns {
    double atBet = 0;  // expected pay per coin bet
    double atFiveCoins = 0;
};

// None when stopped first.
std::optional<MachineReturns> computeMachineReturns(const MachineKey& key, std::stop_token stop);

}  // namespace zarvik::trainer
