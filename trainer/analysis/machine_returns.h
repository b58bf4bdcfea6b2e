// A machine's return with perfect play at the bet and at five coins, for the same meter.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>

namespace zarvik::trainer {

struct ReturnKey {
    std::uint32_t variation = 0;
    std::uint32_t coins = 1;  // 1..5
    std::uint32_t meter = 0;
    friend bool operator==(const ReturnKey&, const ReturnKey&) = default;
};

struct MachineReturns {
    double atBet = 0;  // expected pay per coin bet
    double atFiveCoins = 0;
};

// None when stopped first.
std::optional<MachineReturns> computeMachineReturns(const ReturnKey& key, std::stop_token stop);

}  // namespace zarvik::trainer
