// The suits' symbols and colours by code, as the card sheet draws them, and holds in columns.
#include "trainer/text/table_cards.h"

#include <algorithm>
#include <string_view>

#include "strategy/card_text.h"

namespace zarvik::trainer {

namespace {

// The suits of codes 0..3 as the card sheet draws them: spades, hearts, clubs, diamonds. In
// text the four take four colours, as four-colour decks print them, since a small spade and
// a small club look alike.
struct SuitLook {
    std::string_view symbol;
    platform::Rgb colour;
};
constexpr std::array<SuitLook, 4> suitLooks = {{
    {"\u2660", ink},
    {"\u2665", cardRed},
    {"\u2663", clubGreen},
    {"\u2666", diamondBlue},
}};

// A card's cell in a hold is as wide as the widest card, "10" and its suit.
constexpr std::size_t cardCellWidth = 3;

}  // namespace

std::string tableCardText(CardCode card) { return tableCard(card).plain(); }

platform::StyledLine tableCard(CardCode card) {
    platform::StyledLine line;
    if (card == jokerCard) return line.add(strategy::jokerText);
    if (card > jokerCard) return line.add("??");
    const SuitLook& suit = suitLooks[suitOf(card)];
    return line.add(strategy::cardRankTexts[rankIndexOf(card)]).add(suit.symbol, suit.colour);
}

platform::StyledLine holdCards(const std::array<CardCode, handSize>& cards, HoldMask kept) {
    platform::StyledLine line;
    line.fixedPitch = true;
    for (std::uint32_t i = 0; i < handSize; ++i) {
        if (i != 0) line.add(" ");
        // Right-aligned, so that the suits stand in one column.
        const bool held = ((kept >> i) & 1u) != 0;
        const platform::StyledLine card = held ? tableCard(cards[i]) : platform::StyledLine().add("--", quietInk);
        // A suited card is its rank and one symbol; the joker and "--" are two letters.
        const bool suited = held && cards[i] < jokerCard;
        const std::size_t width = suited ? card.runs.front().text.size() + 1 : 2;
        line.add(std::string(cardCellWidth - std::min(width, cardCellWidth), ' ')).add(card);
    }
    return line;
}

std::string holdText(const std::array<CardCode, handSize>& cards, HoldMask kept) {
    return holdCards(cards, kept).plain();
}

}  // namespace zarvik::trainer
