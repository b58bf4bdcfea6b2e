// Shuffling, dealing into face-down slots and the remembered last hand.
#pragma once

#include "engine/cards.h"

namespace zarvik {

inline constexpr CardCode shuffleMarker = 0xFFFF;
inline constexpr LastHand defaultHand = {36, 40, 44, 48, 0};  // royal flush of suit 0

// New random order of the first deckSize entries; deckPosition becomes 0.
void shuffleDeck(Deck& deck, std::uint32_t& rngSeed);
void markAllFaceDown(Hand& hand);
// Puts the next deck cards into the face-down slots; they stay face down.
void fillFaceDown(Hand& hand, Deck& deck);
void saveLastHand(const Hand& hand, LastHand& lastHand);
// Writes the default hand first when nothing was saved yet.
void restoreLastHand(Hand& hand, LastHand& lastHand);

}  // namespace zarvik
