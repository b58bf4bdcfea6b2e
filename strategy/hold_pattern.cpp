// A held subset's pattern as a strategy chart lists it: wild cards, natural ranks high to low, suitedness.
#include "strategy/hold_pattern.h"

#include <algorithm>

#include "engine/expect.h"
#include "engine/machines.h"
#include "strategy/card_text.h"
#include "strategy/wild_words.h"

namespace zarvik::strategy {

namespace {

// Turns the kept cards of a deal into a pattern of wilds, natural ranks and a suit mark, and
// converts patterns to and from a compact notation and one in words. heldCardsOf goes over the
// cards twice, because what it records of the discards depends on the suit the held naturals
// share. marksSuit decides wherever a mark is set or checked, so building and both parsers agree
// on it. parseReadable reads loosely and then compares its result with what readableText writes.
constexpr std::uint32_t deuceRankIndex = 1;
constexpr char suitedLetter = 's';
constexpr char unsuitedLetter = 'u';


}  // namespace

// Wilds count on neither side. K K Q has three naturals but two ranks, so it takes no mark, and
// neither does a lone natural.
bool marksSuit(const HoldPattern& p) {
    const std::uint32_t naturals = p.naturalCount();
    return naturals >= 2 && p.distinctRanks() == naturals;
}

// The flag is ignored where no mark belongs: heldCardsOf passes true for a single held natural,
// which still comes out Unmarked.
Suitedness suitednessOf(const HoldPattern& p, bool naturalsShareASuit) {
    if (!marksSuit(p)) return Suitedness::Unmarked;
    return naturalsShareASuit ? Suitedness::Suited : Suitedness::Unsuited;
}

// The joker is settled before any rank is looked up, and a code above it is not wild in any
// variation.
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

// A rank is written once per card held, so two Kings give KK. Index 0 is the Ace and 1 the Two,
// hence the walk through ranksHighToLow instead of plain index order.
std::string HoldPattern::text() const {
    if (cardCount() == 0) return std::string(nothingHeld);
    std::string text(wilds, wildLetter);
    for (const std::uint32_t rank : ranksHighToLow) text.append(naturals[rank], rankLetters[rank]);
    if (suitedness == Suitedness::Suited) text += suitedLetter;
    if (suitedness == Suitedness::Unsuited) text += unsuitedLetter;
    return text;
}

HeldCards heldCardsOf(std::uint32_t variation, std::span<const CardCode> cards, HoldMask kept) {
    ZARVIK_EXPECT(cards.size() == handSize && kept < holdCount);
    HeldCards held;
    HoldPattern& pattern = held.pattern;
    std::uint32_t suits = 0;  // a bit per suit among the held naturals
    for (std::uint32_t i = 0; i < handSize; ++i) {
        // Discards and wilds both leave the loop here, so a kept wild is counted without touching
        // the ranks or spoiling a shared suit.
        if (((kept >> i) & 1u) == 0 || isWildCard(variation, cards[i])) {
            if (((kept >> i) & 1u) != 0) ++pattern.wilds;
            continue;
        }
        ++pattern.naturals[rankIndexOf(cards[i])];
        suits |= 1u << suitOf(cards[i]);
    }
    // Clearing the lowest bit leaves zero when just one is set: 0100 & 0011 is 0, while 0110 &
    // 0101 is 0100. With no natural held suits is 0 and would pass that test too, hence the first
    // condition.
    const bool oneSuit = suits != 0 && (suits & (suits - 1)) == 0;
    pattern.suitedness = suitednessOf(pattern, oneSuit);
    // Also true for a single held natural, although its pattern is Unmarked.
    held.discards.heldSuitExists = oneSuit;
    for (std::uint32_t i = 0; i < handSize; ++i) {
        if (((kept >> i) & 1u) != 0 || isWildCard(variation, cards[i])) continue;
        const std::uint32_t rank = rankIndexOf(cards[i]);
        const auto bit = static_cast<std::uint16_t>(1u << rank);
        // Finds the first level this rank has not reached: three discarded Kings set bit 12 in
        // atLeast[0], [1] and [2] in turn. Distinct cards keep the level within the four entries.
        std::uint32_t level = 0;
        while ((held.discards.atLeast[level] & bit) != 0) ++level;
        held.discards.atLeast[level] |= bit;
        if (oneSuit && suits == (1u << suitOf(cards[i]))) held.discards.ofHeldSuit |= static_cast<std::uint16_t>(1u << rank);
    }
    return held;
}

// Reads in the order text() writes: wilds, naturals, then at most one mark. An empty text holds no
// cards and is refused; only "-" stands for the empty hold.
std::optional<HoldPattern> parsePattern(std::string_view text) {
    if (text == nothingHeld) return HoldPattern{};
    HoldPattern pattern;
    std::size_t at = 0;
    while (at < text.size() && text[at] == wildLetter) ++pattern.wilds, ++at;
    std::size_t order = 0;  // ranks must come high to low
    for (; at < text.size(); ++at) {
        const std::size_t rank = rankLetters.find(text[at]);
        // A letter that is no rank may still be the suit mark, so it is left for the test after
        // the loop.
        if (rank == std::string_view::npos) break;
        while (order < naturalRanks && ranksHighToLow[order] != rank) ++order;
        // The position only moves forward. A repeated rank stays where it is, but in "AK" reversed
        // to "KA" the K stops at 1, the A at 0 is never met again, and the text is refused.
        if (order == naturalRanks) return std::nullopt;
        ++pattern.naturals[rank];
    }
    if (at + 1 == text.size() && (text[at] == suitedLetter || text[at] == unsuitedLetter)) {
        pattern.suitedness = text[at] == suitedLetter ? Suitedness::Suited : Suitedness::Unsuited;
        ++at;
    }
    const bool marked = pattern.suitedness != Suitedness::Unmarked;
    // The last comparison refuses both "KQ", which lacks its mark, and "KKs", which may not have
    // one.
    if (at != text.size() || pattern.cardCount() == 0 || pattern.cardCount() > handSize || marked != marksSuit(pattern)) {
        return std::nullopt;
    }
    // Five cards of one rank pass the size test, so the limit of four per rank needs its own
    // check.
    for (const std::uint8_t held : pattern.naturals) {
        if (held > 4) return std::nullopt;
    }
    return pattern;
}

std::string readableText(const HoldPattern& pattern, std::uint32_t variation) {
    if (pattern.cardCount() == 0) return "nothing";
    std::string text;
    if (pattern.wilds > 0) text = pattern.wilds == 1 ? std::string(wildNoun(variation)) : wildCount(variation, pattern.wilds);
    // No space follows the plus, because each rank below puts one before itself. Wilds alone get
    // no plus.
    if (pattern.naturalCount() > 0 && !text.empty()) text += " +";
    for (const std::uint32_t rank : ranksHighToLow) {
        for (std::uint32_t i = 0; i < pattern.naturals[rank]; ++i) {
            if (!text.empty()) text += ' ';
            text += cardRankTexts[rank];
        }
    }
    if (pattern.suitedness == Suitedness::Suited) text += " suited";
    if (pattern.suitedness == Suitedness::Unsuited) text += " unsuited";
    return text;
}

std::optional<HoldPattern> parseReadable(std::string_view text, std::uint32_t variation) {
    HoldPattern pattern;
    if (text == "nothing") return pattern;
    std::string_view naturals = text;
    const std::size_t plus = text.find(" + ");
    const std::string_view noun = wildNoun(variation);
    // A plus or the wild noun shows that wilds come first; without either, the whole text is read
    // as naturals.
    if (plus != std::string_view::npos || (!noun.empty() && text.find(noun) != std::string_view::npos)) {
        const std::string_view wilds = text.substr(0, plus);
        naturals = plus == std::string_view::npos ? std::string_view{} : text.substr(plus + 3);
        // Tries each count's own wording until one matches exactly, so the words here cannot drift
        // from those readableText uses.
        for (std::uint32_t count = 1; count <= handSize && pattern.wilds == 0; ++count) {
            const std::string said = count == 1 ? std::string(noun) : wildCount(variation, count);
            if (wilds == said) pattern.wilds = static_cast<std::uint8_t>(count);
        }
        if (pattern.wilds == 0) return std::nullopt;
    }
    bool suitedWord = false, unsuitedWord = false;
    for (std::size_t at = 0; at < naturals.size();) {
        std::size_t end = naturals.find(' ', at);
        if (end == std::string_view::npos) end = naturals.size();
        const std::string_view word = naturals.substr(at, end - at);
        at = end + 1;
        if (word == "suited" || word == "unsuited") {
            (word == "suited" ? suitedWord : unsuitedWord) = true;
            continue;
        }
        const auto rank = std::find(cardRankTexts.begin(), cardRankTexts.end(), word);
        if (rank == cardRankTexts.end()) return std::nullopt;
        // Order is not checked here: "Q K suited" gives the same counts as "K Q suited" and is
        // refused only when written back.
        ++pattern.naturals[static_cast<std::size_t>(rank - cardRankTexts.begin())];
    }
    pattern.suitedness = suitedWord ? Suitedness::Suited : (unsuitedWord ? Suitedness::Unsuited : Suitedness::Unmarked);
    // Whatever reads must write the same words back: that settles the order; the marks are
    // there exactly where the suitedness rule puts them.
    const bool marked = pattern.suitedness != Suitedness::Unmarked;
    if (pattern.cardCount() == 0 || pattern.cardCount() > handSize || marked != marksSuit(pattern) ||
        readableText(pattern, variation) != text) {
        return std::nullopt;
    }
    return pattern;
}

}  // namespace zarvik::strategy
