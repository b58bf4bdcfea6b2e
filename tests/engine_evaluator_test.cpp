// Hand classification for every variation, as one table of cases.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/evaluator.h"
#include "engine/machines.h"

namespace zarvik {
namespace {

// Rank indexes as written in the cases: Ace 0, Two 1 ... King 12.
enum : std::uint32_t { A = 0, R2, R3, R4, R5, R6, R7, R8, R9, T, J, Q, K };
// A table of hands is scored under the rules of their variation, and two further tests look at the
// setup and wild-marking steps on their own. Each table row goes through configureVariation first,
// because scoreHand needs the lowest paying pair rank that it sets. The rows pair hands that just
// qualify with near misses, and hands that fit several ranks with the one that must win.
constexpr CardCode JK = jokerCard;
constexpr CardCode c(std::uint32_t rank, std::uint32_t suit) { return cardOf(rank, suit); }

struct EvalCase {
    // Used as the test's name suffix, so it must be unique in the table and hold only letters,
    // digits and underscores.
    std::string name;
    std::uint32_t variation;
    // Must hold at least five cards, as the test reads indexes 0 to 4 without checking the size.
    std::vector<CardCode> cards;
    HandRank expected;
    friend void PrintTo(const EvalCase& c, std::ostream* os) { *os << c.name; }
};

class Evaluate : public ::testing::TestWithParam<EvalCase> {};

TEST_P(Evaluate, ScoresAsExpected) {
    const EvalCase& tc = GetParam();
    Deck deck;
    // Deuces wild leaves this value alone, so it needs a defined start before it is passed on.
    std::int32_t minPairRank = 0;
    configureVariation(tc.variation, deck, minPairRank);
    Hand hand{};
    for (std::size_t i = 0; i < 5; ++i) hand[i].card = tc.cards[i];
    EXPECT_EQ(scoreHand(hand, tc.variation, minPairRank), tc.expected);
}

// Under JokerAceKing the lowest paying pair is rank 12, so Jacks at rank 10 score nothing, while
// Aces pay although their index is 0. The Ace also ends a straight at either side but does not
// link King to Two. With wild cards the listed special hands come before what else would fit: four
// deuces with an Ace are FourDeuces and not five of a kind, and three deuces, the joker and an Ace
// are a WildRoyal. Two pair earns nothing in DeucesWild.
const std::vector<EvalCase> cases = {
    {"WheelStraight", JacksOrBetter, {c(A, 0), c(R2, 1), c(R3, 2), c(R4, 3), c(R5, 0)}, Straight},
    {"BroadwayMixedSuits", JacksOrBetter, {c(T, 1), c(J, 0), c(Q, 0), c(K, 0), c(A, 0)}, Straight},
    {"NoWrapKingToTwo", JacksOrBetter, {c(K, 0), c(A, 1), c(R2, 2), c(R3, 3), c(R4, 0)}, NullHand},
    {"TensDoNotPayInJacks", JacksOrBetter, {c(T, 0), c(T, 1), c(R3, 2), c(R8, 3), c(R5, 0)}, NullHand},
    {"TensPayInTens", TensOrBetter, {c(T, 0), c(T, 1), c(R3, 2), c(R8, 3), c(R5, 0)}, HighPair},
    {"AcesPayInJacks", JacksOrBetter, {c(A, 0), c(A, 1), c(R3, 2), c(R8, 3), c(R5, 0)}, HighPair},
    {"NaturalRoyal", JacksOrBetter, {c(T, 2), c(J, 2), c(Q, 2), c(K, 2), c(A, 2)}, RoyalFlush},
    {"StraightFlush", JacksOrBetter, {c(R5, 3), c(R6, 3), c(R7, 3), c(R8, 3), c(R9, 3)}, StraightFlush},
    {"FullHouse", JacksOrBetter, {c(R9, 0), c(R9, 1), c(R9, 2), c(R4, 3), c(R4, 0)}, FullHouse},
    {"TwoPair", JacksOrBetter, {c(R9, 0), c(R9, 1), c(R4, 2), c(R4, 3), c(K, 0)}, TwoPair},
    {"Flush", JacksOrBetter, {c(R2, 1), c(R6, 1), c(R9, 1), c(J, 1), c(K, 1)}, Flush},
    {"FourOfAKind", JacksOrBetter, {c(R7, 0), c(R7, 1), c(R7, 2), c(R7, 3), c(K, 1)}, FourOfAKind},
    {"AceKingJacksDoNotPay", JokerAceKing, {c(J, 0), c(J, 1), c(R3, 2), c(R8, 3), c(R5, 0)}, NullHand},
    {"AceKingKingsPay", JokerAceKing, {c(K, 0), c(K, 1), c(R3, 2), c(R8, 3), c(R5, 0)}, HighPair},
    {"AceKingAcesPay", JokerAceKing, {c(A, 0), c(A, 1), c(R3, 2), c(R8, 3), c(R5, 0)}, HighPair},
    {"AceKingJokerKing", JokerAceKing, {JK, c(K, 1), c(R3, 2), c(R8, 3), c(R5, 0)}, HighPair},
    {"AceKingJokerQueen", JokerAceKing, {JK, c(Q, 1), c(R3, 2), c(R8, 3), c(R5, 0)}, NullHand},
    {"AceKingJokerPairIsTrips", JokerAceKing, {c(R7, 0), c(R7, 1), JK, c(R2, 2), c(R9, 3)}, ThreeOfAKind},
    {"TwoPairVariationNoHighPair", JokerTwoPair, {c(K, 0), c(K, 1), c(R3, 2), c(R8, 3), c(R5, 0)}, NullHand},
    {"TwoPairJokerFullHouse", JokerTwoPair, {JK, c(Q, 1), c(Q, 2), c(R8, 3), c(R8, 0)}, FullHouse},
    {"TwoPairJokerStraight", JokerTwoPair, {JK, c(A, 1), c(K, 2), c(Q, 3), c(J, 0)}, Straight},
    {"TwoPairJokerFiveOfAKind", JokerTwoPair, {JK, c(R6, 0), c(R6, 1), c(R6, 2), c(R6, 3)}, FiveOfAKind},
    {"TwoPairJokerWildRoyal", JokerTwoPair, {JK, c(T, 1), c(J, 1), c(Q, 1), c(A, 1)}, WildRoyal},
    {"DeucesFourDeucesAce", DeucesWild, {c(R2, 0), c(R2, 1), c(R2, 2), c(R2, 3), c(A, 0)}, FourDeuces},
    {"DeucesFourDeucesFive", DeucesWild, {c(R2, 0), c(R2, 1), c(R2, 2), c(R2, 3), c(R5, 0)}, FourDeuces},
    {"DeucesNaturalRoyal", DeucesWild, {c(T, 1), c(J, 1), c(Q, 1), c(K, 1), c(A, 1)}, RoyalFlush},
    {"DeucesWildRoyal", DeucesWild, {c(T, 1), c(J, 1), c(Q, 1), c(R2, 1), c(A, 1)}, WildRoyal},
    {"DeucesTwoPairPaysNothing", DeucesWild, {c(Q, 1), c(Q, 2), c(R8, 3), c(R8, 0), c(K, 0)}, NullHand},
    {"DeucesOneDeuceTrips", DeucesWild, {c(R2, 1), c(Q, 2), c(Q, 3), c(R8, 0), c(K, 0)}, ThreeOfAKind},
    {"JokerDeucesFiveWilds", JokerDeuces, {c(R2, 0), c(R2, 1), c(R2, 2), c(R2, 3), JK}, FiveWilds},
    {"JokerDeucesThreeTwosJokerAce", JokerDeuces, {c(R2, 0), c(R2, 1), c(R2, 2), JK, c(A, 0)}, WildRoyal},
    {"JokerDeucesFiveOfAKind", JokerDeuces, {JK, c(R2, 0), c(R2, 1), c(R9, 2), c(R9, 3)}, FiveOfAKind},
    {"JokerDeucesFourDeuces", JokerDeuces, {c(R2, 0), c(R2, 1), c(R2, 2), c(R2, 3), c(K, 0)}, FourDeuces},
};

INSTANTIATE_TEST_SUITE_P(Cases, Evaluate, ::testing::ValuesIn(cases),
                         [](const auto& info) { return info.param.name; });

TEST(ConfigureVariation, SetsDeckAndLowestPairAndIgnoresUnknownVariations) {
    Deck deck;
    std::int32_t minPairRank = 0;
    // The calls share one deck and one rank on purpose, since the later checks look for values
    // left over from the earlier calls.
    configureVariation(JokerAceKing, deck, minPairRank);
    EXPECT_EQ(deck.deckSize, 53u);
    EXPECT_EQ(minPairRank, 12);
    configureVariation(DeucesWild, deck, minPairRank);
    EXPECT_EQ(deck.deckSize, 52u);
    EXPECT_EQ(minPairRank, 12) << "Deuces wild leaves the lowest pair unchanged";
    // No variation has this number, so the deck must keep the 52 cards set by the call before.
    configureVariation(6, deck, minPairRank);
    EXPECT_EQ(deck.deckSize, 52u);
}

TEST(Marking, SetsFlagsAndNeverClearsThem) {
    Hand hand{};
    hand[0].card = c(R2, 0);
    hand[1].card = JK;
    // A King that is already flagged: no rule here matches it, so its flag can only survive or be
    // wrongly cleared.
    hand[2] = HandSlot{c(K, 0), 0, 1};
    hand[3].card = c(R2, 3);
    hand[4].card = JK;  // a second joker is never marked by the joker rule
    // The result counts the cards matched by this rule, not the flags in the hand, as the flagged
    // King is left out.
    EXPECT_EQ(markJokerWild(hand), 1u);
    EXPECT_EQ(hand[1].wild, 1u);
    EXPECT_EQ(hand[4].wild, 0u);
    EXPECT_EQ(hand[2].wild, 1u);
    // Two deuces again give 2, although the King and the first joker carry flags by now. The marks
    // build up in the same hand, so the order of these calls matters.
    EXPECT_EQ(markDeucesWild(hand), 2u);
    EXPECT_EQ(markDeucesAndJokerWild(hand), 4u);
}

}  // namespace
}  // namespace zarvik
