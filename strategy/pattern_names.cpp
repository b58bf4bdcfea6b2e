// The names players know for kinds of holds, by which a strategy chart groups its patterns into lines.
#include "strategy/pattern_names.h"

#include <array>
#include <string_view>

#include "engine/machines.h"
#include "strategy/text_forms.h"

namespace zarvik::strategy {

namespace {

constexpr std::uint32_t aceHigh = 13;  // the evaluator's index of an Ace counted high
constexpr std::array<std::string_view, handSize + 1> countNames = {"No", "One", "Two", "Three", "Four", "Five"};

// Straight values of the naturals held: bit v for value v, 2..13 for Two..King, and both
// 1 and 14 for an Ace.
std::uint32_t straightValues(const HoldPattern& p) {
    std::uint32_t bits = 0;
    for (std::uint32_t rank = 0; rank < naturalRanks; ++rank) {
        if (p.naturals[rank] == 0) continue;
        bits |= rank == 0 ? (1u << 1) | (1u << 14) : 1u << (rank + 1);
    }
    return bits;
}

// Whether every natural fits the five values from `low`; an Ace fits as 1 or as 14.
bool fitsWindow(const HoldPattern& p, std::uint32_t low) {
    const std::uint32_t window = 0x1Fu << low;
    for (std::uint32_t rank = 0; rank < naturalRanks; ++rank) {
        if (p.naturals[rank] == 0) continue;
        const std::uint32_t bits = rank == 0 ? (1u << 1) | (1u << 14) : 1u << (rank + 1);
        if ((bits & window) == 0) return false;
    }
    return true;
}

bool fitsStraight(const HoldPattern& p) {
    for (std::uint32_t low = 1; low <= 10; ++low) {
        if (fitsWindow(p, low)) return true;
    }
    return false;
}

bool royalRanksOnly(const HoldPattern& p) { return fitsWindow(p, 10); }

// How many ranks complete four cards to a straight: two or more make it open-ended.
std::uint32_t straightOuts(const HoldPattern& p) {
    const std::uint32_t held = straightValues(p);
    std::uint32_t outs = 0;
    for (std::uint32_t low = 1; low <= 10; ++low) {
        if (fitsWindow(p, low)) outs |= (0x1Fu << low) & ~held;
    }
    if ((outs & (1u << 14)) != 0) outs |= 1u << 1;  // an Ace is one rank, low or high
    outs &= ~(1u << 14);
    std::uint32_t count = 0;
    for (; outs != 0; outs &= outs - 1) ++count;
    return count;
}


}  // namespace

PatternNames::PatternNames(const HandScorer& scorer, const PayAmounts& pays) : scorer_(scorer), pays_(pays) {
    const VariationInfo& info = variations[scorer.variation()];
    pairsPay_ = variationPays(scorer.variation(), HighPair) && pays[HighPair] > 0 && info.minPairRank != minPairUnchanged;
    minPairRank_ = info.minPairRank;
}

bool PatternNames::isHighRank(std::uint32_t rankIndex) const {
    const std::int32_t counted = rankIndex == 0 ? static_cast<std::int32_t>(aceHigh) : static_cast<std::int32_t>(rankIndex);
    return pairsPay_ && counted >= minPairRank_;
}

std::string PatternNames::pairName(std::uint32_t rankIndex) const {
    if (!pairsPay_) return "Pair";
    return isHighRank(rankIndex) ? std::string(handRankName(HighPair)) : "Low pair";
}

std::string PatternNames::wildOnlyName(std::uint32_t wilds) const {
    const WildCards wild = variations[scorer_.variation()].wildCards;
    if (wild == WildCards::Joker) return "Joker";
    const std::string_view noun = wild == WildCards::Deuces ? " deuce" : " wild card";
    return std::string(countNames[wilds]) + std::string(noun) + (wilds > 1 ? "s" : "");
}

HandRank PatternNames::madeRank(const HoldPattern& p) const {
    // One hand of the pattern: wild Twos of distinct suits before the joker, naturals
    // all in suit 0 when suited, otherwise in suits taken in turn.
    std::array<CardCode, handSize + 1> wildCards{};
    std::uint32_t wildsInDeck = 0;
    for (CardCode card = 0; card < scorer_.deckSize(); ++card) {
        if (isWildCard(scorer_.variation(), card)) wildCards[wildsInDeck++] = card;
    }
    if (p.wilds > wildsInDeck) return NullHand;
    std::array<CardCode, handSize> cards{};
    std::uint32_t at = 0;
    for (std::uint32_t w = 0; w < p.wilds; ++w) cards[at++] = wildCards[w];
    std::uint32_t turn = 0;
    for (const std::uint32_t rank : ranksHighToLow) {
        for (std::uint32_t i = 0; i < p.naturals[rank]; ++i) {
            cards[at++] = cardOf(rank, p.suitedness == Suitedness::Suited ? 0 : turn++ % 4);
        }
    }
    return scorer_.distinctInDeck(cards) ? scorer_.rankOf(cards) : NullHand;
}

std::string PatternNames::ofAKindName(const HoldPattern& p) const {
    std::uint32_t first = 0, second = 0, firstRank = 0;
    for (const std::uint32_t rank : ranksHighToLow) {
        const std::uint32_t held = p.naturals[rank];
        if (held > first) {
            second = first;
            first = held;
            firstRank = rank;
        } else if (held > second) {
            second = held;
        }
    }
    const WildCards wild = variations[scorer_.variation()].wildCards;
    if (wild == WildCards::Joker && p.wilds == 1 && p.naturalCount() == 1) {
        if (!pairsPay_) return "Joker with one card";
        return isHighRank(firstRank) ? "Joker with a high card" : "Joker with a low card";
    }
    const std::uint32_t top = first + p.wilds;  // wild cards join the largest group
    std::string name;
    std::uint32_t used = top;
    if (top >= 5) {
        name = handRankName(FiveOfAKind);
    } else if (top == 4) {
        name = handRankName(FourOfAKind);
    } else if (top == 3) {
        name = second >= 2 ? handRankName(FullHouse) : handRankName(ThreeOfAKind);
        if (second >= 2) used += second;
    } else {
        name = second == 2 ? std::string(handRankName(TwoPair)) : pairName(firstRank);
        if (second == 2) used += second;
    }
    const std::uint32_t kickers = p.cardCount() - used;
    if (kickers == 1) name += " with a kicker";
    if (kickers > 1) name += " with kickers";
    return name;
}

std::string PatternNames::drawName(const HoldPattern& p) const {
    const std::uint32_t held = p.cardCount();
    const std::string count = std::to_string(held);
    const bool suited = p.suitedness == Suitedness::Suited;
    bool allHigh = true;
    for (std::uint32_t rank = 0; rank < naturalRanks; ++rank) allHigh = allHigh && (p.naturals[rank] == 0 || isHighRank(rank));

    if (p.wilds == 0 && held == 2) {
        if (allHigh) return suited ? "Two suited high cards" : "Two high cards";
        return suited ? "Two suited cards" : "Two unsuited cards";
    }
    if (suited && royalRanksOnly(p)) return count + " to a royal flush";
    if (suited && fitsStraight(p)) return count + " to a straight flush";
    if (suited) return count + " to a flush";
    if (held == 4 && fitsStraight(p)) return straightOuts(p) >= 2 ? "4 to an outside straight" : "4 to an inside straight";
    if (p.wilds == 0 && allHigh) return std::string(countNames[held]) + " high cards";
    if (fitsStraight(p)) return count + " to a straight";
    return "Unrelated cards";
}

std::string PatternNames::nameOf(const HoldPattern& p) const {
    const std::uint32_t held = p.cardCount();
    if (held == 0) return "Nothing: draw five";
    if (held == handSize) {
        const HandRank rank = madeRank(p);
        if (rank != NullHand && pays_[rank] > 0) return std::string(handRankName(rank));
    }
    if (p.naturalCount() == 0) return wildOnlyName(p.wilds);
    const std::uint32_t distinct = p.distinctRanks();
    const bool ofAKind = distinct < p.naturalCount() || (distinct == 1 && p.wilds > 0);
    if (ofAKind) return ofAKindName(p);
    if (p.naturalCount() == 1) {
        for (std::uint32_t rank = 0; rank < naturalRanks; ++rank) {
            if (p.naturals[rank] != 0) return isHighRank(rank) ? "One high card" : "One card";
        }
    }
    if (held == handSize) return "No paying hand";
    const std::string draw = drawName(p);
    const bool jokerHeld = p.wilds > 0 && variations[scorer_.variation()].wildCards == WildCards::Joker;
    return jokerHeld ? "Joker with " + lowerFirst(draw) : draw;
}

}  // namespace zarvik::strategy
