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
// Turns up the hidden card in the slot, if it is one, and redraws the row; the pick, or
// none when no hidden card was hit.
std::optional<std::uint32_t> pickSlot(std::optional<std::uint32_t> slot);
// The pick by click, once pickSlot found a card.
void finishPick(std::uint32_t pick);
void randomPick();
bool lossIsCertain();
void checkForLoss();
void resolveDoublePick();

}  // namespace zarvik
