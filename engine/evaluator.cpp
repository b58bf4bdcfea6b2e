// Marks a variation's wild cards and classifies the five slots as a hand rank.
#include "engine/evaluator.h"

#include <array>

#include "engine/machines.h"

namespace zarvik {

namespace {

// Scores a hand in two steps: wild cards are flagged in their slots and counted, then the other
// cards are tallied by suit and rank and tested against a fixed list of rules, with the wild count
// filling the gaps. The last matching rule wins, so the order of the rules is the ranking.
// scoreHand joins both steps, while evaluateHand relies on flags and a count that already agree.
constexpr std::uint32_t aceHigh = 13;  // rank count index of the Aces counted high
// Starts run from 0 (Ace low to Five) to 9 (Ten to Ace high), whose window ends at the last index
// of ranks.
constexpr std::uint32_t windowCount = 10;

constexpr bool isTwo(CardCode card) { return card >= 4 && card <= 7; }

struct Counts {
    std::array<std::uint32_t, 4> suits{};
    std::array<std::uint32_t, 14> ranks{};

    // A rank held twice adds nothing, so a pair keeps the total below what a straight needs.
    std::uint32_t singles(std::uint32_t start) const {
        std::uint32_t n = 0;
        for (std::uint32_t k = start; k < start + 5; ++k) n += ranks[k] == 1 ? 1 : 0;
        return n;
    }
};

Counts countCards(const Hand& hand) {
    Counts counts;
    for (const HandSlot& slot : hand) {
        // The joker is left out even when unflagged: 52 / 4 is 13, which would count it as a high
        // Ace.
        if (slot.wild != 0 || slot.card >= jokerCard) continue;
        ++counts.suits[suitOf(slot.card)];
        const std::uint32_t rank = rankIndexOf(slot.card);
        ++counts.ranks[rank];
        if (rank == 0) ++counts.ranks[aceHigh];
    }
    return counts;
}

template <typename Predicate>
std::uint32_t markWild(Hand& hand, Predicate isWild) {
    // Slots flagged earlier are counted again, so marking the same hand twice returns the same
    // number.
    std::uint32_t marked = 0;
    for (HandSlot& slot : hand) {
        if (!isWild(slot.card)) continue;
        slot.wild = 1;
        ++marked;
    }
    return marked;
}

}  // namespace

void configureVariation(std::uint32_t variation, Deck& deck, std::int32_t& minPairRank) {
    if (variation >= variationCount) return;
    const VariationInfo& info = variations[variation];
    deck.deckSize = info.deckSize;
    // The variations that keep the former limit do not pay HighPair, so the old value has no
    // effect on them.
    if (info.minPairRank != minPairUnchanged) minPairRank = info.minPairRank;
}

std::uint32_t markJokerWild(Hand& hand) {
    for (HandSlot& slot : hand) {
        if (slot.card == jokerCard) {
            slot.wild = 1;
            return 1;
        }
    }
    return 0;
}

std::uint32_t markDeucesWild(Hand& hand) { return markWild(hand, isTwo); }

std::uint32_t markDeucesAndJokerWild(Hand& hand) {
    return markWild(hand, [](CardCode card) { return isTwo(card) || card == jokerCard; });
}

HandRank evaluateHand(const Hand& hand, std::uint32_t w, std::uint32_t variation, std::int32_t minPairRank) {
    const Counts c = countCards(hand);
    bool flushPossible = false;
    for (std::uint32_t n : c.suits) flushPossible = flushPossible || n + w == 5;
    // Stops before index 13, or a pair of Aces, counted at 0 and 13, would pass as two different
    // pairs in the full house rule.
    auto anyRank = [&](auto predicate) {
        for (std::uint32_t k = 0; k < aceHigh; ++k) {
            if (predicate(k)) return true;
        }
        return false;
    };
    auto anyWindow = [&] {
        for (std::uint32_t s = 0; s < windowCount; ++s) {
            // With 5, 6, 8, 9 and one wild, the window at start 4 holds four singles, and 5 - 4
            // equals w.
            if (5 - c.singles(s) == w) return true;
        }
        return false;
    };

    HandRank result = NullHand;
    // 1. High pair
    if (variationPays(variation, HighPair) && minPairRank <= static_cast<std::int32_t>(aceHigh)) {
        // A negative limit becomes 0, since the bare cast would make it huge and skip the loop.
        // Limit 10 admits Jacks up to Aces, which count here at 13.
        for (std::uint32_t k = minPairRank < 0 ? 0 : static_cast<std::uint32_t>(minPairRank); k <= aceHigh; ++k) {
            if ((w == 0 && c.ranks[k] == 2) || (w == 1 && c.ranks[k] == 1)) result = HighPair;
        }
    }
    // 2. Two pair
    if (variationPays(variation, TwoPair)) {
        std::uint32_t pairs = 0;
        for (std::uint32_t k = 0; k < aceHigh; ++k) pairs += c.ranks[k] == 2 ? 1 : 0;
        if ((w == 0 && pairs == 2) || (w == 1 && pairs == 1)) result = TwoPair;
    }
    // 3. Three of a kind
    if (anyRank([&](std::uint32_t k) { return (w == 0 && c.ranks[k] == 3) || (w == 1 && c.ranks[k] == 2); }) ||
        w == 2) {
        result = ThreeOfAKind;
    }
    // 4. Straight
    const bool straight = anyWindow();
    if (straight) result = Straight;
    // 5. Flush
    if (flushPossible) result = Flush;
    // 6. Full house
    auto pairOtherThan = [&](std::uint32_t k) {
        return anyRank([&](std::uint32_t j) { return j != k && c.ranks[j] == 2; });
    };
    if (anyRank([&](std::uint32_t k) {
            return (w == 0 && c.ranks[k] == 3 && pairOtherThan(k)) ||
                   (w == 1 && c.ranks[k] == 2 && pairOtherThan(k)) || (w == 2 && c.ranks[k] == 2);
        })) {
        result = FullHouse;
    }
    // 7. Four of a kind
    if (anyRank([&](std::uint32_t k) { return c.ranks[k] + w == 4; })) result = FourOfAKind;
    // 8. Straight flush
    if (straight && flushPossible) result = StraightFlush;
    // 9. Five of a kind
    if (anyRank([&](std::uint32_t k) { return c.ranks[k] + w == 5; })) result = FiveOfAKind;
    // 10. Royal, natural or wild
    if (5 - c.singles(9) == w && flushPossible) result = w == 0 ? RoyalFlush : WildRoyal;
    // 11. Four deuces: four of the cards are Twos and none is the joker
    if (w == 4) {
        std::uint32_t twos = 0;
        bool joker = false;
        // Three Twos and the joker also give w == 4, but that hand keeps the rank found above.
        for (const HandSlot& slot : hand) {
            twos += isTwo(slot.card) ? 1 : 0;
            joker = joker || slot.card == jokerCard;
        }
        if (twos == 4 && !joker) result = FourDeuces;
    }
    // 12. Five wilds
    if (w == 5) result = FiveWilds;
    return result;
}

// Flags from another variation must be cleared first: a slot not wild here would be missing from
// the counts and from wildCount.
HandRank scoreHand(Hand& hand, std::uint32_t variation, std::int32_t minPairRank) {
    std::uint32_t wildCount = 0;
    if (variation < variationCount) {
        switch (variations[variation].wildCards) {
            case WildCards::None: break;
            case WildCards::Joker: wildCount = markJokerWild(hand); break;
            case WildCards::Deuces: wildCount = markDeucesWild(hand); break;
            case WildCards::DeucesAndJoker: wildCount = markDeucesAndJokerWild(hand); break;
        }
    }
    return evaluateHand(hand, wildCount, variation, minPairRank);
}

}  // namespace zarvik
