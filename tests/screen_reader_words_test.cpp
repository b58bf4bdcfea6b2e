// The cards, hands and announcements in words, in every variation, jokers and wild twos too.
#include <gtest/gtest.h>

#include <string>

#include "engine/machines.h"
#include "shell/screen_reader/spoken_words.h"

namespace zarvik {
namespace {

// Pins the exact text that the shell's spoken words give for cards, slots, hands, announcements,
// the double up and trainer symbols. Two tables, cardCases and handCases, drive loops that pass a
// card or hand with its variation and compare the returned words, with a trace naming the row that
// failed. The remaining tests state their inputs inline. Words depend on the variation as well as
// the card, so the cases repeat the same two under several variations. This helper builds the card
// codes from a rank index and a suit.
constexpr CardCode card(std::uint32_t rankIndex, std::uint32_t suit) { return cardOf(rankIndex, suit); }
// Rank indexes start at 0 with the ace, so an index is one less than the number on the card: the
// seven is 6 and the ten is 9. The ace is lowest here, although a pair of aces ranks high in a
// hand.
constexpr std::uint32_t ace = 0, two = 1, four = 3, seven = 6, ten = 9, jack = 10, queen = 11, king = 12;
constexpr std::uint32_t spades = 0, hearts = 1, clubs = 2, diamonds = 3;

struct CardCase {
    CardCode card;
    std::uint32_t variation;
    const char* words;
};

// The last row asks for the code just past the joker, which belongs to no card; it must give words
// of its own and not borrow those of a neighbour.
const CardCase cardCases[] = {
    {card(ace, spades), JacksOrBetter, "Ace of spades"},
    {card(king, diamonds), TensOrBetter, "King of diamonds"},
    {card(ten, clubs), JokerAceKing, "Ten of clubs"},
    {card(jack, hearts), DeucesWild, "Jack of hearts"},
    // A two is wild only where the deuces are.
    {card(two, hearts), JacksOrBetter, "Two of hearts"},
    {card(two, hearts), JokerTwoPair, "Two of hearts"},
    {card(two, hearts), JokerAceKing, "Two of hearts"},
    {card(two, hearts), TensOrBetter, "Two of hearts"},
    {card(two, hearts), DeucesWild, "Two of hearts, wild"},
    {card(two, clubs), JokerDeuces, "Two of clubs, wild"},
    // The joker is wild wherever it is in the deck, and says so by its name.
    {jokerCard, JokerTwoPair, "Joker"},
    {jokerCard, JokerAceKing, "Joker"},
    {jokerCard, JokerDeuces, "Joker"},
    {jokerCard + 1, JacksOrBetter, "No card"},
};

TEST(SpokenWords, EveryCardInEveryVariationIsNamedWithItsWildness) {
    for (const CardCase& c : cardCases) {
        SCOPED_TRACE(c.words);
        EXPECT_EQ(cardWords(c.card, c.variation), c.words);
    }
}

TEST(SpokenWords, OnlyTheVariationsWildCardsAreWild) {
    for (std::uint32_t v = 0; v < variationCount; ++v) {
        SCOPED_TRACE(variationName(v));
        // The expectation comes from the variation's own table entry, so a variation added to the
        // table is checked here without a new case.
        const WildCards wild = variations[v].wildCards;
        // The joker is asked about even in variations whose wild cards leave it out, and must then
        // be reported as not wild.
        EXPECT_EQ(isWildIn(v, jokerCard), wild == WildCards::Joker || wild == WildCards::DeucesAndJoker);
        for (std::uint32_t suit = 0; suit < 4; ++suit) {
            EXPECT_EQ(isWildIn(v, card(two, suit)), wild == WildCards::Deuces || wild == WildCards::DeucesAndJoker);
        }
        // Neither card is wild in any variation. The ace lies next to the two in rank index, so an
        // index off by one would show here.
        EXPECT_FALSE(isWildIn(v, card(ace, spades)));
        EXPECT_FALSE(isWildIn(v, card(king, hearts)));
    }
}

TEST(SpokenWords, AFaceDownSlotNeverShowsItsFace) {
    EXPECT_EQ(slotWords(card(ace, spades), false, JacksOrBetter), "face down");
    EXPECT_EQ(slotWords(jokerCard, false, JokerDeuces), "face down");
    EXPECT_EQ(slotWords(card(ace, spades), true, JacksOrBetter), "Ace of spades");
}

struct HandCase {
    const char* name;
    FiveCards cards;
    std::uint32_t variation;
    const char* words;
};

const HandCase handCases[] = {
    {"a paying pair by its rank", {card(king, hearts), card(king, clubs), card(seven, spades), card(four, diamonds), card(two, hearts)},
     JacksOrBetter, "Pair of kings"},
    {"a pair too low to pay, by its rank",
     {card(seven, hearts), card(seven, clubs), card(ace, spades), card(four, diamonds), card(two, hearts)}, JacksOrBetter,
     "Pair of sevens"},
    {"aces rank high", {card(ace, hearts), card(ace, clubs), card(king, spades), card(king, diamonds), card(two, hearts)},
     JacksOrBetter, "Two pair"},
    {"no pair", {card(ace, hearts), card(jack, clubs), card(seven, spades), card(four, diamonds), card(two, clubs)},
     JacksOrBetter, "Nothing"},
    {"a wild two makes three", {card(two, hearts), card(king, clubs), card(king, diamonds), card(seven, spades), card(four, hearts)},
     DeucesWild, "Three of a kind"},
    {"the joker makes three", {jokerCard, card(king, clubs), card(king, diamonds), card(seven, spades), card(four, hearts)},
     JokerAceKing, "Three of a kind"},
    {"a royal flush", {card(ten, spades), card(jack, spades), card(queen, spades), card(king, spades), card(ace, spades)},
     JacksOrBetter, "Royal flush"},
};

TEST(SpokenWords, AHandIsNamedByWhatItMakes) {
    for (const HandCase& c : handCases) {
        SCOPED_TRACE(c.name);
        // The lowest paying pair is passed in separately, yet a pair below it is still named:
        // sevens under Jacks or better give "Pair of sevens", not "Nothing".
        EXPECT_EQ(handWords(c.cards, c.variation, variations[c.variation].minPairRank), c.words);
    }
}

TEST(SpokenWords, TheAnnouncementsOfAHand) {
    const FiveCards dealt = {card(king, hearts), card(king, clubs), card(seven, spades), card(four, diamonds), card(two, hearts)};
    // The same lowest paying rank serves all the announcements below, since they are all made for
    // Jacks or better hands.
    const std::int32_t jacks = variations[JacksOrBetter].minPairRank;
    EXPECT_EQ(dealtText(dealt, JacksOrBetter, jacks),
              "Dealt: King of hearts, King of clubs, Seven of spades, Four of diamonds, Two of hearts. Pair of kings");
    // The last argument chooses the ending, true for "held" and false for "to be drawn". The
    // card's own words come first, so a wild two reads "Two of hearts, wild to be drawn".
    EXPECT_EQ(markingText(card(king, hearts), JacksOrBetter, true), "King of hearts held");
    EXPECT_EQ(markingText(card(two, hearts), DeucesWild, false), "Two of hearts, wild to be drawn");
    // The seven of diamonds stands where the four was in the deal, which turns the pair of kings
    // into two pair.
    const FiveCards drawn = {card(king, hearts), card(king, clubs), card(seven, spades), card(seven, diamonds), card(two, hearts)};
    EXPECT_EQ(drawnText(drawn, JacksOrBetter, jacks, 10),
              "Drawn: King of hearts, King of clubs, Seven of spades, Seven of diamonds, Two of hearts. Two pair. Wins 10 coins");
    // Cuts the text at its last ". " so that just the closing sentence is compared. One coin must
    // be said in the singular, where a win of 10 says "coins".
    EXPECT_EQ(drawnText(dealt, JacksOrBetter, jacks, 1).substr(drawnText(dealt, JacksOrBetter, jacks, 1).rfind(". ")),
              ". Wins 1 coin");
    const FiveCards nothing = {card(ace, hearts), card(jack, clubs), card(seven, spades), card(four, diamonds), card(two, clubs)};
    // A win of 0 has its own ending, "No win", in place of a count of coins.
    EXPECT_EQ(drawnText(nothing, JacksOrBetter, jacks, 0),
              "Drawn: Ace of hearts, Jack of clubs, Seven of spades, Four of diamonds, Two of clubs. Nothing. No win");
}

TEST(SpokenWords, TheDoubleUpInWords) {
    EXPECT_EQ(doubleOfferText(10), "Double up 10 coins? Y doubles, N takes the win");
    EXPECT_EQ(doubleDealtText(card(queen, clubs), JacksOrBetter), "Double up: the dealer shows Queen of clubs. Pick a card, 2 to 5");
    struct {
        DoubleOutcome outcome;
        std::uint32_t win;
        const char* words;
    } const picks[] = {
        {DoubleOutcome::Won, 20, "You picked King of spades. Higher: win doubled to 20 coins"},
        {DoubleOutcome::Tied, 10, "You picked King of spades. Equal: win of 10 coins kept"},
        {DoubleOutcome::Lost, 0, "You picked King of spades. Lower: win lost"},
    };
    // The card picked is the same in all three rows, so the outcome and the amount decide the
    // words. The amount is the win after the pick: from 10 coins it is 20 when won, 10 when tied
    // and 0 when lost.
    for (const auto& p : picks) EXPECT_EQ(doublePickText(card(king, spades), JacksOrBetter, p.outcome, p.win), p.words);
    EXPECT_EQ(collectedText(20), "Collected 20 coins");
    // The amount is in cents, and the cents keep two digits: 2005 is 20 dollars and 5 cents, said
    // as "$20.05" and not "$20.5".
    EXPECT_EQ(moneyWords(2005), "$20.05");
}

TEST(SpokenWords, SuitSymbolsInATrainerTextAreSaidAsWords) {
    struct {
        const char* written;
        const char* said;
    } const cases[] = {
        {"K\u2665 Q\u2665 suited", "K of hearts Q of hearts suited"},
        {"10\u2666 and A\u2660", "10 of diamonds and A of spades"},
        {"4 to a flush \u2663", "4 to a flush clubs"},
        {"Jacks or better \u00b7 25c", "Jacks or better \u00b7 25c"},
    };
    // A suit symbol after a rank becomes "of" and the suit, while one standing alone becomes the
    // bare suit name. Other symbols, such as the middle dot, pass through unchanged.
    for (const auto& c : cases) EXPECT_EQ(symbolsInWords(c.written), c.said);
}

}  // namespace
}  // namespace zarvik
