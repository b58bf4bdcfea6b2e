// The suits' symbols and colours by code, as the card sheet draws them, and holds in columns.
#include "trainer/text/table_cards.h"

#include <string_view>

#include "strategy/card_text.h"

namespace zarvik::trainer {

namespace {

// The suits of codes 0..3 as the card sheet draws them: spades, hearts, clubs, diamonds.
struct SuitLook {
    std::string_view symbol;
    platform::Rgb colour;
};
constexpr std::array<SuitLook, 4> suitLooks = {{
    {"\u2660", ink},
    {"\u2665", cardRed},
    {"\u2663", ink},
    {"\u2666", cardRed},
}};

}  // namespace

std::string tableCardText(CardCode card) { return tableCard(card).plain(); }

platform::StyledLine tableCard(CardCode card) {
    platform::StyledLine line;
    if (card == jokerCard) return line.add(strategy::jokerText);
    if (card > jokerCard) return line.add("??");
    const SuitLook& suit = suitLooks[suitOf(card)];
    return line.add(std::string(1, strategy::rankLetters[rankIndexOf(card)])).add(suit.symbol, suit.colour);
}

platform::StyledLine holdCards(const std::array<CardCode, handSize>& cards, HoldMask kept) {
    platform::StyledLine line;
    line.fixedPitch = true;
    for (std::uint32_t i = 0; i < handSize; ++i) {
        if (i != 0) line.add(" ");
        if ((kept >> i) & 1u) {
            line.add(tableCard(cards[i]));
        } else {
            line.add("--", quietInk);
        }
    }
    return line;
}

std::string holdText(const std::array<CardCode, handSize>& cards, HoldMask kept) {
    return holdCards(cards, kept).plain();
}

}  // namespace zarvik::trainer
