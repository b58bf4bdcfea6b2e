// The cards and hands in words, for screen readers: "Ace of spades", "Two of hearts, wild".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/cards.h"

namespace zarvik {

// Whether `card` is wild in the variation: the joker where the deck has one, the twos in the
// deuces games.
bool isWildIn(std::uint32_t variation, CardCode card);

// "Ace of spades", "Joker", "Two of hearts, wild"; a code outside the deck reads as "No card".
std::string cardWords(CardCode card, std::uint32_t variation);
// A slot as a screen reader shows it: a card not turned up is only "face down".
std::string slotWords(CardCode card, bool faceUp, std::uint32_t variation);

using FiveCards = std::array<CardCode, handSize>;

// The five cards, comma-separated: "King of hearts, King of clubs, Seven of spades, ...".
std::string handCardWords(const FiveCards& cards, std::uint32_t variation);
// What the five cards make: the pay table's name, a pair by its rank ("Pair of kings"),
// or "Nothing".
std::string handWords(const FiveCards& cards, std::uint32_t variation, std::int32_t minPairRank);

// Text as written for the eye, with each suit symbol said as a word: "K♥ Q♥" reads
// "K of hearts Q of hearts", a symbol on its own its suit's name.
std::string symbolsInWords(std::string_view text);

// "1 coin", "10 coins"; "$20.05".
std::string coinsWords(std::uint32_t coins);
std::string moneyWords(std::uint32_t cents);

}  // namespace zarvik
