// The cards and hands in words: one table of rank and suit names.
#include "presentation/card_words.h"

#include <optional>
#include <string_view>

#include "engine/evaluator.h"
#include "engine/machines.h"
#include "presentation/text_format.h"

namespace zarvik {

namespace {

constexpr std::uint32_t twoRankIndex = 1;

struct RankName {
    std::string_view one;
    std::string_view many;
};
// By rank index, Ace first, as the card codes count them.
constexpr std::array<RankName, 13> rankNames = {{
    {"Ace", "aces"},     {"Two", "twos"},   {"Three", "threes"}, {"Four", "fours"}, {"Five", "fives"},
    {"Six", "sixes"},    {"Seven", "sevens"}, {"Eight", "eights"}, {"Nine", "nines"}, {"Ten", "tens"},
    {"Jack", "jacks"},   {"Queen", "queens"}, {"King", "kings"},
}};
// By suit code, as the card pictures draw them.
constexpr std::array<std::string_view, 4> suitNames = {"spades", "hearts", "clubs", "diamonds"};

WildCards wildCardsOf(std::uint32_t variation) {
    return variation < variationCount ? variations[variation].wildCards : WildCards::None;
}

// The rank of a natural pair among the cards that are not wild, if any; the higher of two.
std::optional<std::uint32_t> pairedRank(const FiveCards& cards, std::uint32_t variation) {
    std::array<std::uint32_t, 13> counts{};
    for (CardCode card : cards) {
        if (card < jokerCard && !isWildIn(variation, card)) ++counts[rankIndexOf(card)];
    }
    if (counts[0] >= 2) return 0u;  // aces rank highest
    for (std::uint32_t rank = 12; rank >= 1; --rank) {
        if (counts[rank] >= 2) return rank;
    }
    return std::nullopt;
}

}  // namespace

bool isWildIn(std::uint32_t variation, CardCode card) {
    const WildCards wild = wildCardsOf(variation);
    if (card == jokerCard) return wild == WildCards::Joker || wild == WildCards::DeucesAndJoker;
    if (card > jokerCard) return false;
    return rankIndexOf(card) == twoRankIndex && (wild == WildCards::Deuces || wild == WildCards::DeucesAndJoker);
}

std::string cardWords(CardCode card, std::uint32_t variation) {
    if (card == jokerCard) return "Joker";
    if (card > jokerCard) return "No card";
    std::string words = std::string(rankNames[rankIndexOf(card)].one) + " of " + std::string(suitNames[suitOf(card)]);
    if (isWildIn(variation, card)) words += ", wild";
    return words;
}

std::string slotWords(CardCode card, bool faceUp, std::uint32_t variation) {
    return faceUp ? cardWords(card, variation) : "face down";
}

std::string handCardWords(const FiveCards& cards, std::uint32_t variation) {
    std::string words;
    for (CardCode card : cards) {
        if (!words.empty()) words += ", ";
        words += cardWords(card, variation);
    }
    return words;
}

std::string handWords(const FiveCards& cards, std::uint32_t variation, std::int32_t minPairRank) {
    Hand hand{};
    for (std::uint32_t i = 0; i < handSize; ++i) hand[i].card = cards[i];
    const HandRank rank = scoreHand(hand, variation, minPairRank);
    if (rank == NullHand || rank == HighPair) {
        // The pay table's "High pair" or a pair too low to pay both say more by their rank.
        if (const auto paired = pairedRank(cards, variation)) return "Pair of " + std::string(rankNames[*paired].many);
        return rank == HighPair ? std::string(handRankName(rank)) : "Nothing";
    }
    return std::string(handRankName(rank));
}

std::string symbolsInWords(std::string_view text) {
    // The symbols by suit code, as the four-colour cards print them.
    constexpr std::array<std::string_view, 4> symbols = {"\u2660", "\u2665", "\u2663", "\u2666"};
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t suit = symbols.size();
        for (std::size_t s = 0; s < symbols.size(); ++s) {
            if (text.substr(i, symbols[s].size()) == symbols[s]) suit = s;
        }
        if (suit == symbols.size()) {
            out += text[i++];
            continue;
        }
        const bool afterRank = !out.empty() && std::string_view("AKQJT0123456789").find(out.back()) != std::string_view::npos;
        out += afterRank ? " of " : "";
        out += suitNames[suit];
        i += symbols[suit].size();
    }
    return out;
}

std::string coinsWords(std::uint32_t coins) { return formatText("%u coin%s", coins, coins == 1 ? "" : "s"); }

std::string moneyWords(std::uint32_t cents) {
    return formatText("$%lu.%02lu", static_cast<unsigned long>(cents / 100), static_cast<unsigned long>(cents % 100));
}

}  // namespace zarvik
