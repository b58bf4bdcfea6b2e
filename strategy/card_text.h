// How the tool writes and reads cards: rank letter then suit letter, "JK" for the joker.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/cards.h"

namespace zarvik::strategy {

inline constexpr std::string_view rankLetters = "A23456789TJQK";  // by rank index
// The ranks as the card pictures and people write them, the ten as "10", by rank index.
inline constexpr std::array<std::string_view, 13> cardRankTexts = {"A", "2", "3", "4", "5", "6", "7",
                                                               "8", "9", "10", "J", "Q", "K"};
// Suit codes 0..3 as the card pictures draw them: spades, hearts, clubs, diamonds. A card
// written anywhere names the card the table shows, so "Ah" is the Ace of hearts pictured.
inline constexpr std::string_view suitLetters = "shcd";           // by suit 0..3
inline constexpr std::string_view jokerText = "JK";

// Accepts either letter case; nothing for text that names no card.
std::optional<CardCode> parseCard(std::string_view text);
std::string cardText(CardCode card);

}  // namespace zarvik::strategy
