// What the player asks the bankroll window, with the ranges and choices each input offers,
// and the engine's question made of it for the machine on the table.
#pragma once

#include <array>
#include <cstdint>

#include "strategy/bankroll_report.h"
#include "strategy/bankroll_strategy.h"

namespace zarvik::trainer {

struct BankrollInputs {
    std::uint64_t bankrollCents = 100000;  // $1,000
    std::uint32_t tripDeals = 5000;        // the deals a trip lasts, each played on `plays` hands
    double cashbackPercent = 0;
    std::uint32_t plays = 1;               // one of strategy::commonPlays
    strategy::PlayStrategy strategy = strategy::PlayStrategy::Perfect;
    friend bool operator==(const BankrollInputs&, const BankrollInputs&) = default;
};

inline constexpr std::uint64_t maxBankrollCents = 1'000'000'000;  // $10,000,000
inline constexpr std::uint32_t maxTripDeals = 1'000'000;
inline constexpr double maxCashbackPercent = strategy::maxCashback * 100;
inline constexpr int cashbackDecimals = 2;

// The strategies the window offers, in its order.
inline constexpr std::array<strategy::PlayStrategy, 5> offeredStrategies = {
    strategy::PlayStrategy::Perfect, strategy::PlayStrategy::Beginner, strategy::PlayStrategy::Recreational,
    strategy::PlayStrategy::Basic, strategy::PlayStrategy::Advanced};

// The question for a machine whose coin is worth `centsPerCoin`: the bankroll in whole coins,
// as a machine takes it.
strategy::BankrollQuestion bankrollQuestion(const BankrollInputs& inputs, std::uint32_t centsPerCoin);

}  // namespace zarvik::trainer
