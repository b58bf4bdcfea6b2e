// How the tool writes and reads cards: rank letter then suit letter, "JK" for the joker.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/cards.h"

namespace zarvik::strategy {

inline constexpr std::string_view rankLetters = "A23456789TJQK";  // by rank index
// Suit codes 0..3 as the card pictures draw them: spades, hearts, clubs, diamonds. A card
// written anywhere names the card the table shows, so "Ah" is the Ace of hearts pictured.
inline constexpr std::string_view suitLetters = "shcd";           // by suit 0..3
inline constexpr std::string_view jokerText = "JK";

// Accepts either letter case; nothing for text that names no card.
std::optional<CardCode> parseCard(std::string_view text);
std::string cardText(CardCode card);

}  // namespace zarvik::strategy
