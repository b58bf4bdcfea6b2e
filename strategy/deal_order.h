// A deal in the player's card order beside the same cards sorted by code, as the engine takes them.
#pragma once

#include <array>
#include <cstdint>

#include "strategy/hold_order.h"
#include "strategy/hold_values.h"

namespace zarvik::strategy {

class DealOrder {
public:
    // Five distinct cards in the player's order.
    explicit DealOrder(const std::array<CardCode, handSize>& playerCards);

    const std::array<CardCode, handSize>& playerCards() const { return player_; }
    const DealCards& sorted() const { return sorted_; }
    // A hold's mask over the player's cards and over the sorted ones.
    HoldMask toSorted(HoldMask playerMask) const { return toSorted_[playerMask & (holdCount - 1)]; }
    HoldMask toPlayer(HoldMask sortedMask) const { return toPlayer_[sortedMask & (holdCount - 1)]; }

    // Values indexed by player masks, re-indexed by sorted masks.
    template <typename T>
    std::array<T, holdCount> bySortedMask(const std::array<T, holdCount>& byPlayerMask) const {
        std::array<T, holdCount> result{};
        for (HoldMask mask = 0; mask < holdCount; ++mask) result[toSorted_[mask]] = byPlayerMask[mask];
        return result;
    }

private:
    std::array<CardCode, handSize> player_{};
    DealCards sorted_{};
    std::array<HoldMask, holdCount> toSorted_{};
    std::array<HoldMask, holdCount> toPlayer_{};
};

// Square sums asked for by sorted masks, answered by a source that takes player masks.
class SortedPaySquareSums final : public PaySquareSums {
public:
    SortedPaySquareSums(const DealOrder& order, const PaySquareSums& byPlayerMask) : order_(order), source_(byPlayerMask) {}
    PaySquareSum of(HoldMask sortedMask) const override { return source_.of(order_.toPlayer(sortedMask)); }

private:
    const DealOrder& order_;
    const PaySquareSums& source_;
};

// Square sums asked for by player masks, answered by a source that takes sorted masks.
class PlayerPaySquareSums final : public PaySquareSums {
public:
    PlayerPaySquareSums(const DealOrder& order, const PaySquareSums& bySortedMask) : order_(order), source_(bySortedMask) {}
    PaySquareSum of(HoldMask playerMask) const override { return source_.of(order_.toSorted(playerMask)); }

private:
    const DealOrder& order_;
    const PaySquareSums& source_;
};

}  // namespace zarvik::strategy
