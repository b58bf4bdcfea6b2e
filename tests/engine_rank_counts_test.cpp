// The number of deals of each rank, per variation, over every possible five-card deal.
// The expected counts come from outside the game's evaluator: the textbook
// combinatorial counts for the natural-card games, and a brute-force search over every
// way the wild cards could stand in, for the wild-card games.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/evaluator.h"
#include "engine/machines.h"

namespace zarvik {
namespace {

using Counts = std::array<std::uint64_t, handRankCount>;

// Scores every deal once with the game's own evaluator. The ascending loops give each set of five
// cards in one order only, so a 52-card deck yields 2598960 deals and a 53-card deck 2869685.
Counts countWithGameEvaluator(std::uint32_t variation) {
    Deck deck;
    std::int32_t minPairRank = 0;
    // Sets the deck size and the lowest paying pair, so it must run before deckSize is read.
    configureVariation(variation, deck, minPairRank);
    const std::uint32_t n = deck.deckSize;
    Counts counts{};
    Hand hand{};
    for (CardCode a = 0; a < n; ++a)
        for (CardCode b = a + 1; b < n; ++b)
            for (CardCode c = b + 1; c < n; ++c)
                for (CardCode d = c + 1; d < n; ++d)
                    for (CardCode e = d + 1; e < n; ++e) {
                        const CardCode cards[5] = {a, b, c, d, e};
                        // All five slots are rebuilt for each deal, so nothing from the previous
                        // one can reach the score.
                        for (int i = 0; i < 5; ++i) hand[i] = HandSlot{cards[i], 0, 0};
                        ++counts[scoreHand(hand, variation, minPairRank)];
                    }
    return counts;
}

// ---- Textbook counts of 5-card poker hands from 52 cards -------------------------
Counts naturalCounts(std::uint32_t lowestPairRanks) {
    Counts counts{};
    counts[RoyalFlush] = 4;
    counts[StraightFlush] = 36;
    counts[FourOfAKind] = 624;
    counts[FullHouse] = 3744;
    counts[Flush] = 5108;
    counts[Straight] = 10200;
    counts[ThreeOfAKind] = 54912;
    counts[TwoPair] = 123552;
    // Six suit pairs, 220 choices of three other ranks and 64 suit choices for them make 84480.
    counts[HighPair] = 84480ull * lowestPairRanks;  // one pair of a given rank: 84480 deals
    std::uint64_t named = 0;
    for (std::uint64_t c : counts) named += c;
    // Whatever has no paying name is a losing hand, unpaid pairs included. With four paying pair
    // ranks the named hands sum to 536100, which leaves 2062860. The ranks that need wild cards
    // stay 0.
    counts[NullHand] = 2598960 - named;
    return counts;
}

// ---- Brute force: the best natural hand over every stand-in for the wild cards ----
struct Card {
    int rank;  // 0 Two .. 12 Ace (Ace high)
    int suit;
};

struct GameRules {
    bool paysTwoPair;
    bool paysHighPair;
    // Read only when paysHighPair is set; 11 means Kings and Aces pay.
    int lowestPair;  // in the 0 Two .. 12 Ace scale
};

HandRank classifyNatural(const std::array<Card, 5>& cards, bool anyWild, const GameRules& rules) {
    std::array<int, 13> byRank{};
    for (const Card& card : cards) ++byRank[card.rank];
    const bool flush = std::all_of(cards.begin(), cards.end(), [&](const Card& x) { return x.suit == cards[0].suit; });
    std::vector<int> groups;
    for (int r = 0; r < 13; ++r)
        if (byRank[r] > 0) groups.push_back(byRank[r]);
    // Largest group first, so a full house reads 3, 2 and two pair reads 2, 2, 1.
    std::sort(groups.rbegin(), groups.rend());
    bool straight = false;
    bool broadway = false;
    // A straight needs five different ranks; without this test a pair could slip through the span
    // check below.
    if (groups.size() == 5) {
        int low = 13, high = -1;
        for (int r = 0; r < 13; ++r)
            if (byRank[r]) low = std::min(low, r), high = std::max(high, r);
        // On this scale 8 is the Ten and 12 the Ace.
        broadway = low == 8 && high == 12;
        // With the Ace high, Ace to Five spans 12 ranks and fails the span check, so it is
        // recognised by its cards.
        const bool wheel = byRank[12] && byRank[0] && byRank[1] && byRank[2] && byRank[3];
        straight = high - low == 4 || wheel;
    }
    if (groups[0] == 5) return FiveOfAKind;
    // The same five cards are a lesser rank once a wild card helped to make them.
    if (straight && flush && broadway) return anyWild ? WildRoyal : RoyalFlush;
    if (straight && flush) return StraightFlush;
    if (groups[0] == 4) return FourOfAKind;
    if (groups[0] == 3 && groups[1] == 2) return FullHouse;
    if (flush) return Flush;
    if (straight) return Straight;
    if (groups[0] == 3) return ThreeOfAKind;
    // Two pair ends here even where it does not pay, without being tried as a high pair.
    if (groups[0] == 2 && groups[1] == 2) return rules.paysTwoPair ? TwoPair : NullHand;
    if (groups[0] == 2 && rules.paysHighPair) {
        for (int r = rules.lowestPair; r < 13; ++r)
            if (byRank[r] == 2) return HighPair;
    }
    return NullHand;
}

// Best rank of the natural cards completed by `wilds` stand-ins. Only the ranks of the
// stand-ins matter, except that they can share the naturals' common suit for a flush.
HandRank bestCompletion(const std::vector<Card>& naturals, int wilds, const GameRules& rules) {
    std::vector<Card> choices;
    const bool oneSuit = std::all_of(naturals.begin(), naturals.end(),
                                     [&](const Card& x) { return x.suit == naturals[0].suit; });
    const int common = naturals.empty() ? 0 : naturals[0].suit;
    for (int r = 0; r < 13; ++r) {
        // A suit other than the naturals' common one, so that straights and groups can also be
        // tried without making a flush.
        choices.push_back({r, (common + 1) % 4});
        if (oneSuit) choices.push_back({r, common});
    }
    HandRank best = NullHand;
    std::array<Card, 5> hand{};
    for (std::size_t i = 0; i < naturals.size(); ++i) hand[i] = naturals[i];
    // With no wild cards this is empty: the loop classifies the hand once and then stops.
    std::vector<std::size_t> pick(wilds, 0);
    // Multisets of stand-ins: non-decreasing choice indexes.
    while (true) {
        for (int i = 0; i < wilds; ++i) hand[naturals.size() + i] = choices[pick[i]];
        best = std::max(best, classifyNatural(hand, wilds > 0, rules));
        // Finds the rightmost index that can still advance. The ones after it restart at its new
        // value, which keeps the order: with 26 choices, 0, 25 is followed by 1, 1.
        int i = wilds - 1;
        while (i >= 0 && pick[i] + 1 == choices.size()) --i;
        if (i < 0) break;
        ++pick[i];
        for (int j = i + 1; j < wilds; ++j) pick[j] = pick[i];
    }
    return best;
}

// Counts each deal by splitting it into natural cards and a number of wild cards, then asking for
// the best completion.
Counts countByBruteForce(std::uint32_t deckSize, bool deucesWild, bool jokerWild, const GameRules& rules) {
    Counts counts{};
    // Deals with the same naturals and as many wild cards share one result; with two wild Twos and
    // no joker, six deals use the same entry.
    std::unordered_map<std::uint64_t, HandRank> cache;
    const std::uint32_t n = deckSize;
    for (CardCode a = 0; a < n; ++a)
        for (CardCode b = a + 1; b < n; ++b)
            for (CardCode c = b + 1; c < n; ++c)
                for (CardCode d = c + 1; d < n; ++d)
                    for (CardCode e = d + 1; e < n; ++e) {
                        const CardCode cards[5] = {a, b, c, d, e};
                        std::vector<Card> naturals;
                        int twos = 0;
                        bool joker = false;
                        std::uint64_t key = 0;
                        for (CardCode code : cards) {
                            // The joker is the card after the 52 ordinary ones and has no rank or
                            // suit, so it stays out of the naturals and the key.
                            if (code == 52) {
                                joker = true;
                                continue;
                            }
                            const bool isTwo = code / 4 == 1;
                            if (isTwo && deucesWild) {
                                ++twos;
                                continue;
                            }
                            const int gameRank = static_cast<int>(code / 4);  // 0 Ace .. 12 King
                            // Moves the Ace from the bottom to the top: Ace 0 becomes 12, Two 1
                            // becomes 0, King 12 becomes 11.
                            naturals.push_back({gameRank == 0 ? 12 : gameRank - 1, static_cast<int>(code % 4)});
                            key |= 1ull << code;
                        }
                        const int wilds = twos + (joker && jokerWild ? 1 : 0);
                        HandRank rank;
                        // Only four wild Twos with a wild joker reach five. This hand and four
                        // Twos alone are named directly, because a completion would report them as
                        // some ordinary hand.
                        if (wilds == 5) {
                            rank = FiveWilds;
                        } else if (twos == 4 && !joker) {
                            rank = FourDeuces;
                        } else {
                            // The cards use bits 0 to 51, so the count at bit 56 cannot overlap
                            // them.
                            key |= static_cast<std::uint64_t>(wilds) << 56;
                            auto found = cache.find(key);
                            if (found == cache.end()) found = cache.emplace(key, bestCompletion(naturals, wilds, rules)).first;
                            rank = found->second;
                        }
                        ++counts[rank];
                    }
    return counts;
}

struct CountCase {
    const char* name;
    std::uint32_t variation;
    // A function rather than finished counts, so the long search runs inside its own test and not
    // while the tests are being registered.
    Counts (*expected)();
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

Counts jacks() { return naturalCounts(4); }  // Jacks, Queens, Kings, Aces
Counts tens() { return naturalCounts(5); }
Counts jokerTwoPair() { return countByBruteForce(53, false, true, {true, false, 0}); }
Counts jokerAceKing() { return countByBruteForce(53, false, true, {true, true, 11}); }  // Kings and Aces
Counts jokerDeuces() { return countByBruteForce(53, true, true, {false, false, 0}); }
Counts deucesWild() { return countByBruteForce(52, true, false, {false, false, 0}); }

class RankCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(RankCounts, EveryDealScoresAsTheIndependentCount) {
    const Counts expected = GetParam().expected();
    const Counts got = countWithGameEvaluator(GetParam().variation);
    // Comparing rank by rank exposes deals that moved from one rank to another, which equal totals
    // would hide.
    for (std::uint32_t rank = 0; rank < handRankCount; ++rank) {
        EXPECT_EQ(got[rank], expected[rank]) << handRankNames[rank];
    }
}

INSTANTIATE_TEST_SUITE_P(Variations, RankCounts,
                         ::testing::Values(CountCase{"JacksOrBetter", JacksOrBetter, jacks},
                                           CountCase{"JokerTwoPair", JokerTwoPair, jokerTwoPair},
                                           CountCase{"JokerAceKing", JokerAceKing, jokerAceKing},
                                           CountCase{"JokerDeuces", JokerDeuces, jokerDeuces},
                                           CountCase{"DeucesWild", DeucesWild, deucesWild},
                                           CountCase{"TensOrBetter", TensOrBetter, tens}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvik
