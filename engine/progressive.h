// The rules of the progressive meter: fed by bets on every machine, added to a five-coin
// Royal flush and reset when such a win is collected on a machine with the "Progressive"
// switch only, so that no machine pays a bonus its panels do not show.
#pragma once

#include <cstdint>

#include "engine/hand_rank.h"
#include "engine/machines.h"
#include "engine/money.h"
#include "engine/table_state.h"

namespace zarvik {

constexpr bool earnsProgressive(std::uint32_t rank, std::uint32_t coinsBet) {
    return rank == RoyalFlush && coinsBet == maxCoins;
}

// The meter grows by the coins bet, at the moment of betting.
constexpr std::uint32_t feedMeter(std::uint32_t meter, std::uint32_t coinsBet) {
    return saturatingAdd(meter, coinsBet);
}

// The meter a five-coin Royal flush collects on the machine: none without "Progressive".
constexpr std::uint32_t meterPaidBy(std::uint32_t progressive, std::uint32_t meter) {
    return isOn(progressive) ? meter : 0;
}

// The win of a final hand: the pay-table amount, plus `meter` on a five-coin Royal flush;
// pass the meter the machine pays (meterPaidBy).
constexpr std::uint32_t winWithBonus(std::uint32_t variation, std::uint32_t coinsBet, std::uint32_t rank,
                                     std::uint32_t meter) {
    const std::uint32_t pay = payFor(variation, coinsBet, rank);
    return earnsProgressive(rank, coinsBet) ? saturatingAdd(pay, meter) : pay;
}

// The meter after a win is collected: 0 when the collected hand earned it on a machine
// with "Progressive"; a machine without keeps it.
constexpr std::uint32_t meterAfterCollect(std::uint32_t meter, std::uint32_t lastHandRank, std::uint32_t coinsBet,
                                          std::uint32_t progressive) {
    return isOn(progressive) && earnsProgressive(lastHandRank, coinsBet) ? 0 : meter;
}

}  // namespace zarvik
