// The rules of the progressive meter: fed by bets, added to a five-coin Royal flush,
// reset when such a win is collected. They apply on every machine; only the panels
// look at the "Progressive" switch.
#pragma once

#include <cstdint>

#include "engine/hand_rank.h"
#include "engine/machines.h"
#include "engine/money.h"

namespace zarvik {

constexpr bool earnsProgressive(std::uint32_t rank, std::uint32_t coinsBet) {
    return rank == RoyalFlush && coinsBet == maxCoins;
}

// The meter grows by the coins bet, at the moment of betting.
constexpr std::uint32_t feedMeter(std::uint32_t meter, std::uint32_t coinsBet) {
    return saturatingAdd(meter, coinsBet);
}

// The win of a final hand: the pay-table amount, plus the meter on a five-coin Royal flush.
constexpr std::uint32_t winWithBonus(std::uint32_t variation, std::uint32_t coinsBet, std::uint32_t rank,
                                     std::uint32_t meter) {
    const std::uint32_t pay = payFor(variation, coinsBet, rank);
    return earnsProgressive(rank, coinsBet) ? saturatingAdd(pay, meter) : pay;
}

// The meter after a win is collected: 0 when the collected hand earned it.
constexpr std::uint32_t meterAfterCollect(std::uint32_t meter, std::uint32_t lastHandRank, std::uint32_t coinsBet) {
    return earnsProgressive(lastHandRank, coinsBet) ? 0 : meter;
}

}  // namespace zarvik
