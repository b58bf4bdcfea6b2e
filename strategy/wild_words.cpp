// The one wording of wild cards: what one held wild card is called, several of them, and a count of them.
#include "strategy/wild_words.h"

#include <array>

#include "engine/expect.h"
#include "engine/machines.h"

namespace zarvik::strategy {

namespace {

// Turns two facts about a variation, whether its joker is wild and whether its Twos are, into
// words. The noun is chosen first and the count phrase is built around it, so every other function
// here rests on the two tests.
constexpr std::array<std::string_view, 6> countWords = {"no", "one", "two", "three", "four", "five"};

std::string_view countWord(std::uint32_t count) {
    ZARVIK_EXPECT(count < countWords.size());
    return countWords[count];
}

}  // namespace

bool jokerIsWild(std::uint32_t variation) {
    ZARVIK_EXPECT(variation < variationCount);
    const WildCards wild = variations[variation].wildCards;
    return wild == WildCards::Joker || wild == WildCards::DeucesAndJoker;
}

bool deucesAreWild(std::uint32_t variation) {
    ZARVIK_EXPECT(variation < variationCount);
    const WildCards wild = variations[variation].wildCards;
    return wild == WildCards::Deuces || wild == WildCards::DeucesAndJoker;
}

bool hasWildCards(std::uint32_t variation) { return jokerIsWild(variation) || deucesAreWild(variation); }

std::string_view wildNoun(std::uint32_t variation) {
    if (!hasWildCards(variation)) return {};
    if (!deucesAreWild(variation)) return "joker";
    return jokerIsWild(variation) ? "wild card" : "deuce";
}

// Callers need a variation with wild cards, since an empty noun leaves a bare "no " or "the ".
// With only the joker wild, any count but 0 gives "the joker"; otherwise 1 alone stays singular,
// so 0 gives "no deuces".
std::string wildCount(std::uint32_t variation, std::uint32_t count) {
    const std::string noun(wildNoun(variation));
    if (!deucesAreWild(variation)) return count == 0 ? "no " + noun : "the " + noun;
    return std::string(countWord(count)) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace zarvik::strategy
