// A held subset's pattern as a strategy chart lists it: wild cards, natural ranks high to low, suitedness.
#include "strategy/hold_pattern.h"

#include "engine/expect.h"
#include "engine/machines.h"
#include "strategy/card_text.h"

namespace zarvik::strategy {

namespace {

constexpr std::uint32_t deuceRankIndex = 1;
constexpr char suitedLetter = 's';
constexpr char unsuitedLetter = 'u';
constexpr std::array<std::string_view, handSize + 1> countWords = {"", "", "two", "three", "four", "five"};

bool jokerIsWild(std::uint32_t variation) {
    const WildCards wild = variations[variation].wildCards;
    return wild == WildCards::Joker || wild == WildCards::DeucesAndJoker;
}

bool deucesAreWild(std::uint32_t variation) {
    const WildCards wild = variations[variation].wildCards;
    return wild == WildCards::Deuces || wild == WildCards::DeucesAndJoker;
}

// What a held wild card is called: the joker, a deuce, or either.
std::string_view wildWord(std::uint32_t variation) {
    if (!deucesAreWild(variation)) return "joker";
    return jokerIsWild(variation) ? "wild card" : "deuce";
}

bool suitedAllowed(const HoldPattern& p) {
    const std::uint32_t naturals = p.naturalCount();
    return naturals >= 2 && p.distinctRanks() == naturals;
}

}  // namespace

bool isWildCard(std::uint32_t variation, CardCode card) {
    ZARVIK_EXPECT(variation < variationCount);
    if (card == jokerCard) return jokerIsWild(variation);
    return card < jokerCard && rankIndexOf(card) == deuceRankIndex && deucesAreWild(variation);
}

std::uint32_t HoldPattern::naturalCount() const {
    std::uint32_t count = 0;
    for (const std::uint8_t held : naturals) count += held;
    return count;
}

std::uint32_t HoldPattern::distinctRanks() const {
    std::uint32_t count = 0;
    for (const std::uint8_t held : naturals) count += held != 0 ? 1 : 0;
    return count;
}

std::string HoldPattern::text() const {
    if (cardCount() == 0) return std::string(nothingHeld);
    std::string text(wilds, wildLetter);
    for (const std::uint32_t rank : ranksHighToLow) text.append(naturals[rank], rankLetters[rank]);
    if (suitedness == Suitedness::Suited) text += suitedLetter;
    if (suitedness == Suitedness::Unsuited) text += unsuitedLetter;
    return text;
}

HoldPattern patternOf(std::uint32_t variation, std::span<const CardCode> cards, HoldMask kept) {
    ZARVIK_EXPECT(cards.size() == handSize && kept < holdCount);
    HoldPattern pattern;
    std::uint32_t suits = 0;  // a bit per suit among the naturals
    for (std::uint32_t i = 0; i < handSize; ++i) {
        if (((kept >> i) & 1u) == 0) continue;
        if (isWildCard(variation, cards[i])) {
            ++pattern.wilds;
        } else {
            ++pattern.naturals[rankIndexOf(cards[i])];
            suits |= 1u << suitOf(cards[i]);
        }
    }
    if (suitedAllowed(pattern)) pattern.suitedness = (suits & (suits - 1)) == 0 ? Suitedness::Suited : Suitedness::Unsuited;
    return pattern;
}

std::optional<HoldPattern> parsePattern(std::string_view text) {
    if (text == nothingHeld) return HoldPattern{};
    HoldPattern pattern;
    std::size_t at = 0;
    while (at < text.size() && text[at] == wildLetter) ++pattern.wilds, ++at;
    std::size_t order = 0;  // ranks must come high to low
    for (; at < text.size(); ++at) {
        const std::size_t rank = rankLetters.find(text[at]);
        if (rank == std::string_view::npos) break;
        while (order < naturalRanks && ranksHighToLow[order] != rank) ++order;
        if (order == naturalRanks) return std::nullopt;
        ++pattern.naturals[rank];
    }
    if (at + 1 == text.size() && (text[at] == suitedLetter || text[at] == unsuitedLetter)) {
        pattern.suitedness = text[at] == suitedLetter ? Suitedness::Suited : Suitedness::Unsuited;
        ++at;
    }
    const bool marked = pattern.suitedness != Suitedness::Unmarked;
    if (at != text.size() || pattern.cardCount() == 0 || pattern.cardCount() > handSize || marked != suitedAllowed(pattern)) {
        return std::nullopt;
    }
    for (const std::uint8_t held : pattern.naturals) {
        if (held > 4) return std::nullopt;
    }
    return pattern;
}

std::string readableText(const HoldPattern& pattern, std::uint32_t variation) {
    if (pattern.cardCount() == 0) return "nothing";
    std::string text;
    if (pattern.wilds > 0) {
        const std::string_view word = wildWord(variation);
        text = pattern.wilds == 1 ? std::string(word) : std::string(countWords[pattern.wilds]) + " " + std::string(word) + "s";
    }
    if (pattern.naturalCount() > 0 && !text.empty()) text += " +";
    for (const std::uint32_t rank : ranksHighToLow) {
        for (std::uint32_t i = 0; i < pattern.naturals[rank]; ++i) {
            if (!text.empty()) text += ' ';
            text += rankWords[rank];
        }
    }
    if (pattern.suitedness == Suitedness::Suited) text += " suited";
    if (pattern.suitedness == Suitedness::Unsuited) text += " unsuited";
    return text;
}

}  // namespace zarvik::strategy
