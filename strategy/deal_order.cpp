// A deal in the player's card order beside the same cards sorted by code, as the engine takes them.
#include "strategy/deal_order.h"

#include <algorithm>
#include <numeric>

#include "engine/expect.h"

namespace zarvik::strategy {

DealOrder::DealOrder(const std::array<CardCode, handSize>& playerCards) : player_(playerCards) {
    std::array<std::uint32_t, handSize> slotOf{};  // slotOf[i]: the player's slot of the i-th lowest card
    std::iota(slotOf.begin(), slotOf.end(), 0u);
    std::sort(slotOf.begin(), slotOf.end(), [&](std::uint32_t a, std::uint32_t b) { return playerCards[a] < playerCards[b]; });
    for (std::uint32_t i = 0; i < handSize; ++i) sorted_[i] = playerCards[slotOf[i]];
    ZARVIK_EXPECT(std::adjacent_find(sorted_.begin(), sorted_.end()) == sorted_.end());
    for (HoldMask sortedMask = 0; sortedMask < holdCount; ++sortedMask) {
        HoldMask playerMask = 0;
        for (std::uint32_t i = 0; i < handSize; ++i) playerMask |= ((sortedMask >> i) & 1u) << slotOf[i];
        toPlayer_[sortedMask] = playerMask;
        toSorted_[playerMask] = sortedMask;
    }
}

}  // namespace zarvik::strategy
