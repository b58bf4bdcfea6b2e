// The tables a variation's analysis needs, built once: scored hands and subset counts.
#pragma once

#include <cstdint>

#include "tools/odds/final_hands.h"
#include "tools/odds/subset_counts.h"

namespace zarvik::odds {

struct PreparedGame {
    explicit PreparedGame(std::uint32_t variation) : hands(variation), subsets(hands) {}

    FinalHands hands;
    SubsetCounts subsets;
};

}  // namespace zarvik::odds
