// Marks a variation's wild cards and classifies the five slots as a hand rank.
#pragma once

#include <cstdint>

#include "engine/cards.h"
#include "engine/hand_rank.h"

namespace zarvik {

// Sets the deck size and, where the variation says so, the lowest paying pair.
// A variation outside 0..5 changes nothing.
void configureVariation(std::uint32_t variation, Deck& deck, std::int32_t& minPairRank);

// Each returns how many slots it marked wild; none ever clears a flag.
std::uint32_t markJokerWild(Hand& hand);
std::uint32_t markDeucesWild(Hand& hand);
std::uint32_t markDeucesAndJokerWild(Hand& hand);

// Classifies the slots with `wildCount` wild cards by the fixed rule list, later
// matches overwriting earlier ones.
HandRank evaluateHand(const Hand& hand, std::uint32_t wildCount, std::uint32_t variation, std::int32_t minPairRank);

// Marks the variation's wild cards and evaluates.
HandRank scoreHand(Hand& hand, std::uint32_t variation, std::int32_t minPairRank);

}  // namespace zarvik
