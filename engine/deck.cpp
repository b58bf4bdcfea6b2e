// Shuffling, dealing into face-down slots and the remembered last hand.
#include "engine/deck.h"

#include <algorithm>

#include "engine/random.h"

namespace zarvik {

void shuffleDeck(Deck& deck, std::uint32_t& rngSeed) {
    const std::uint32_t size = std::min(deck.deckSize, maxDeckSize);
    for (std::uint32_t i = 0; i < size; ++i) deck.entries[i].card = shuffleMarker;
    for (CardCode code = 0; code < size; ++code) {
        std::uint32_t position = 0;
        do {
            position = nextRandom(rngSeed, size);
        } while (deck.entries[position].card != shuffleMarker);
        deck.entries[position].card = code;
    }
    deck.deckPosition = 0;
}

void markAllFaceDown(Hand& hand) {
    for (HandSlot& slot : hand) slot.faceDown = 1;
}

void fillFaceDown(Hand& hand, Deck& deck) {
    for (HandSlot& slot : hand) {
        if (slot.faceDown != 1) continue;
        // At most ten cards are taken between shuffles; the wrap only keeps a damaged
        // position inside the array.
        slot.card = deck.entries[deck.deckPosition % maxDeckSize].card;
        ++deck.deckPosition;
        slot.wild = 0;
    }
}

void saveLastHand(const Hand& hand, LastHand& lastHand) {
    for (std::uint32_t i = 0; i < handSize; ++i) lastHand[i] = hand[i].card;
}

void restoreLastHand(Hand& hand, LastHand& lastHand) {
    if (std::all_of(lastHand.begin(), lastHand.end(), [](CardCode c) { return c == 0; })) {
        lastHand = defaultHand;
    }
    for (std::uint32_t i = 0; i < handSize; ++i) hand[i].card = lastHand[i];
}

}  // namespace zarvik
