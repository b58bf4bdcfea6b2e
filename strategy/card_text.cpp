// How the tool writes and reads cards: rank letter then suit letter, "JK" for the joker.
#include "strategy/card_text.h"

#include <cctype>

namespace zarvik::strategy {

namespace {

// toupper and tolower take an int that must fit an unsigned char, so a negative char has to be
// cast before the call.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::optional<CardCode> parseCard(std::string_view text) {
    if (text.size() != 2) return std::nullopt;
    // The joker goes first: J is a rank letter but k is no suit letter, so the lookups below would
    // turn "JK" down.
    if (upper(text[0]) == jokerText[0] && upper(text[1]) == jokerText[1]) return jokerCard;
    const auto rank = rankLetters.find(upper(text[0]));
    const auto suit = suitLetters.find(lower(text[1]));
    if (rank == std::string_view::npos || suit == std::string_view::npos) return std::nullopt;
    return cardOf(static_cast<std::uint32_t>(rank), static_cast<std::uint32_t>(suit));
}

std::string cardText(CardCode card) {
    if (card == jokerCard) return std::string(jokerText);
    // Codes above the joker get a placeholder, so only codes below it reach the two letter tables.
    if (card > jokerCard) return "??";
    return {rankLetters[rankIndexOf(card)], suitLetters[suitOf(card)]};
}

}  // namespace zarvik::strategy
