// The sections of a printed chart: deals told apart by the wild cards they hold, as the published cards of wild games are.
#include "strategy/chart_sections.h"

#include "engine/expect.h"
#include "strategy/hold_pattern.h"
#include "strategy/text_forms.h"
#include "strategy/wild_words.h"

namespace zarvik::strategy {

namespace {

// The most wild cards a deal can hold: four deuces, and the joker besides.
std::uint32_t mostWilds(std::uint32_t variation) {
    return (deucesAreWild(variation) ? 4 : 0) + (jokerIsWild(variation) ? 1 : 0);
}

}  // namespace

std::uint32_t sectionCount(std::uint32_t variation) { return mostWilds(variation) + 1; }

std::uint32_t sectionWilds(std::uint32_t variation, std::uint32_t section) {
    ZARVIK_EXPECT(section < sectionCount(variation));
    return mostWilds(variation) - section;
}

std::string sectionName(std::uint32_t variation, std::uint32_t section) {
    if (!hasWildCards(variation)) return {};
    const std::uint32_t wilds = sectionWilds(variation, section);
    if (!deucesAreWild(variation)) return wilds == 1 ? "With the joker" : "Without the joker";
    return upperFirst(wildCount(variation, wilds));
}

std::uint32_t sectionOf(std::uint32_t variation, std::span<const CardCode> cards) {
    std::uint32_t wilds = 0;
    for (const CardCode card : cards) wilds += isWildCard(variation, card) ? 1 : 0;
    return mostWilds(variation) - wilds;
}

}  // namespace zarvik::strategy
