// The tables a variation's analysis needs, built once: scored hands and subset counts.
#pragma once

#include <cstdint>

#include "strategy/final_hands.h"
#include "strategy/subset_counts.h"

namespace zarvik::strategy {

struct PreparedGame {
    // The same tables whatever the thread count.
    explicit PreparedGame(std::uint32_t variation, std::uint32_t threads = 1)
        : hands(variation, threads), subsets(hands, threads) {}

    FinalHands hands;
    SubsetCounts subsets;
};

}  // namespace zarvik::strategy
