// The double-up game: the dealer's card against the one the player picks.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/cards.h"

namespace zarvik {

// A card's strength in the double-up: Two 1 .. King 12, Ace and joker 13.
constexpr std::uint32_t doubleRank(CardCode card) {
    const std::uint32_t rank = card / 4;
    return rank == 0 ? 13 : rank;
}

void startDoubleUp();
// Turns up the hidden card under the point; none when no hidden card is hit.
std::optional<std::uint32_t> pickAt(std::uint16_t x, std::uint16_t y);
// The pick by click, once pickAt found a card.
void finishPick(std::uint32_t pick);
void randomPick();
bool lossIsCertain();
void checkForLoss();
void resolveDoublePick();

}  // namespace zarvik
