// Face-down marking, filling from the deck and the remembered last hand.
#include <gtest/gtest.h>

#include "engine/deck.h"

namespace zarvik {
namespace {

// Checks the steps that make up a deal: marking slots face down, refilling them from the deck, and
// keeping a copy of the hand. The deck built here counts down from 51, so the card at position p
// is 51 - p and an expected draw can be read from the position alone.
Deck countingDeck() {
    Deck deck;
    deck.deckSize = 52;
    for (std::uint32_t i = 0; i < 52; ++i) deck.entries[i].card = 51 - i;
    return deck;
}

TEST(FillFaceDown, ReplacesOnlyFaceDownSlotsInOrderAndKeepsThemFaceDown) {
    Deck deck = countingDeck();
    deck.deckPosition = 5;
    Hand hand{};
    // Each slot starts face up with its wild flag set, so both the clearing and the keeping of the
    // flag can be seen.
    for (std::uint32_t i = 0; i < 5; ++i) hand[i] = HandSlot{i, 0, 1};
    hand[1].faceDown = 1;
    hand[3].faceDown = 1;
    fillFaceDown(hand, deck);
    // Two slots are refilled, so the position moves from 5 to 7; the cards are 51 - 5 = 46 and 51
    // - 6 = 45.
    EXPECT_EQ(deck.deckPosition, 7u);
    EXPECT_EQ(hand[1].card, 46u);
    EXPECT_EQ(hand[3].card, 45u);
    EXPECT_EQ(hand[1].faceDown, 1u);
    EXPECT_EQ(hand[1].wild, 0u) << "a replaced card loses its wild flag";
    EXPECT_EQ(hand[0].card, 0u);
    EXPECT_EQ(hand[0].wild, 1u) << "a kept card keeps its wild flag";
}

TEST(FillFaceDown, WithNothingFaceDownTakesNothing) {
    Deck deck = countingDeck();
    deck.deckPosition = 5;
    Hand hand{};
    fillFaceDown(hand, deck);
    EXPECT_EQ(deck.deckPosition, 5u);
}

TEST(MarkAllFaceDown, LeavesCardsAndWildFlags) {
    Hand hand{};
    hand[2] = HandSlot{17, 0, 1};
    markAllFaceDown(hand);
    for (const HandSlot& slot : hand) EXPECT_EQ(slot.faceDown, 1u);
    EXPECT_EQ(hand[2].card, 17u);
    EXPECT_EQ(hand[2].wild, 1u);
}

TEST(LastHand, RestoreWithNothingSavedGivesTheRoyalFlushTwice) {
    Hand hand{};
    hand[4].faceDown = 1;
    LastHand lastHand{};
    restoreLastHand(hand, lastHand);
    // Cards are rank times four plus suit, so these are Ten to King and Ace of suit 0. The
    // defaults are written into the saved hand too, and the second restore then reads them back.
    EXPECT_EQ(lastHand, (LastHand{36, 40, 44, 48, 0}));
    restoreLastHand(hand, lastHand);
    for (std::uint32_t i = 0; i < 5; ++i) EXPECT_EQ(hand[i].card, lastHand[i]);
    EXPECT_EQ(hand[4].faceDown, 1u) << "restore leaves faceDown alone";
}

TEST(LastHand, SaveThenRestoreBringsTheCardsBack) {
    Hand hand{};
    for (std::uint32_t i = 0; i < 5; ++i) hand[i].card = 10 + i;
    LastHand lastHand{};
    saveLastHand(hand, lastHand);
    Hand other{};
    restoreLastHand(other, lastHand);
    for (std::uint32_t i = 0; i < 5; ++i) EXPECT_EQ(other[i].card, 10 + i);
}

TEST(Deal, DealsTheJokerLikeAnyCard) {
    Deck deck;
    deck.deckSize = 53;
    std::uint32_t seed = 12345;
    bool sawJoker = false;
    // The joker is card 52, present only in a 53-card deck. With an even shuffle a hand holds it
    // about once in eleven deals, so 200 deals are ample.
    for (int game = 0; game < 200 && !sawJoker; ++game) {
        shuffleDeck(deck, seed);
        Hand hand{};
        markAllFaceDown(hand);
        fillFaceDown(hand, deck);
        for (const HandSlot& slot : hand) sawJoker = sawJoker || slot.card == 52;
    }
    EXPECT_TRUE(sawJoker);
}

}  // namespace
}  // namespace zarvik
