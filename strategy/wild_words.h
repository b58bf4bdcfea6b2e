// The one wording of wild cards: what one held wild card is called, several of them, and a count of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zarvik::strategy {

// Whether a variation counts the joker, the Twos, or both as wild (engine/machines.h).
bool jokerIsWild(std::uint32_t variation);
bool deucesAreWild(std::uint32_t variation);
bool hasWildCards(std::uint32_t variation);

// "joker", "deuce" or "wild card" where both are wild; empty where none is.
std::string_view wildNoun(std::uint32_t variation);

// A count of wild cards as a player says it, in lower case: "the joker", "no joker", "one
// deuce", "two deuces", "no deuces", "three wild cards". The joker alone is "the joker".
std::string wildCount(std::uint32_t variation, std::uint32_t count);

}  // namespace zarvik::strategy
