// A play-control fixture: recording platform, graphics from a tiny sheet, the twelve
// buttons, and helpers to find seeds that deal known hands.
#pragma once

#include <array>
#include <functional>

#include "engine/deck.h"
#include "engine/evaluator.h"
#include "presentation/buttons.h"
#include "presentation/sounds.h"
#include "tests/recording_fixture.h"

namespace zarvik::test {

// Prepares a complete table on the recording platform, so that tests can call the play handlers
// and compare the log with expected text. Seeds are found by repeating the game's own shuffle,
// which makes a deal predictable without changing the deck in play. The text helpers build drawing
// entries from the card row's current position, so they must be called after the mode and colours
// are set. This constant, with all 32 bits set, is the value the tests use for a switch that is
// on.
inline constexpr std::uint32_t on = 0xFFFFFFFFu;

class PlayTest : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        createTestGraphics();
        for (int i = 0; i < buttonCount; ++i) {
            // Stored in table order, so a ButtonId indexes both the table and the handles.
            buttonHandles[i] = recorder.createButton(buttonTable[i].caption, buttonTable[i].where);
        }
        loadSounds();
        state.table.denomination = 2;
        // 2000 cents, or 80 coins at the 25-cent denomination set above.
        state.table.wealth = 2000;
        state.table.variation = JacksOrBetter;
        configureVariation(JacksOrBetter, state.deck, state.table.minPairRank);
        applyPresentationColours();
        // Last, so that creating the buttons and the rest of the set-up leaves no entries for a
        // test to trip over.
        recorder.clearLog();
    }

    // The first ten deck cards a shuffle from this seed gives.
    static std::array<CardCode, 10> deckFrom(std::uint32_t seed, std::uint32_t deckSize = 52) {
        // A deck of its own keeps the search away from the deck in play. The size must match the
        // game's, or the same seed gives other cards.
        Deck deck;
        deck.deckSize = deckSize;
        shuffleDeck(deck, seed);
        std::array<CardCode, 10> cards{};
        for (int i = 0; i < 10; ++i) cards[i] = deck.entries[i].card;
        return cards;
    }

    // A seed whose shuffle satisfies the condition on the first ten cards.
    static std::uint32_t seedWhere(const std::function<bool(const std::array<CardCode, 10>&)>& wanted,
                                   std::uint32_t deckSize = 52) {
        // Tries seeds in order and returns the lowest that fits, so a test gets the same hand on
        // each run. If none fits, the test is marked as failed and goes on with 0, a seed the
        // search never tries.
        for (std::uint32_t seed = 1; seed < 2000000; ++seed) {
            if (wanted(deckFrom(seed, deckSize))) return seed;
        }
        ADD_FAILURE() << "no seed found";
        return 0;
    }

    // The rank the five cards score in a variation.
    static HandRank rankOf(const std::array<CardCode, 5>& cards, std::uint32_t variation = JacksOrBetter) {
        Deck deck;
        std::int32_t minPair = 0;
        // Fills in the lowest pair that pays in this variation, which the scoring below needs.
        configureVariation(variation, deck, minPair);
        Hand hand{};
        for (int i = 0; i < 5; ++i) hand[i].card = cards[i];
        return scoreHand(hand, variation, minPair);
    }
    static std::array<CardCode, 5> firstFive(const std::array<CardCode, 10>& d) { return {d[0], d[1], d[2], d[3], d[4]}; }

    std::string button(ButtonId id) const { return "#" + std::to_string(buttonHandles[id].value); }
    std::string sheet() const { return recorder.objectName(graphics.sheetSurface.value); }
    // Slot 2 spans x from 4 + 256 = 260 to 380. On the sheet the backs lie side by side at y = 320
    // in cells of 60 by 80, so back 3 starts at x = 180.
    std::string back(int slot, std::uint32_t cardBack = 0) const {
        return "stretchBlt window " + std::to_string(4 + 128 * slot) + "," + std::to_string(state.table.cardRowY) + "," +
               std::to_string(124 + 128 * slot) + "," + std::to_string(state.table.cardRowY + 160) + " <- " + sheet() +
               " " + std::to_string(cardBack * 60) + ",320," + std::to_string(cardBack * 60 + 60) + ",400";
    }
    std::string face(int slot, CardCode card) const {
        // Ranks are columns and suits are rows: queen 44 is at 660,0 and the ace of suit 1 at
        // 0,80. The joker does not follow the formula's row and lies at 720,320, in the row of the
        // backs.
        const int x = card == 52 ? 720 : static_cast<int>(card / 4) * 60;
        const int y = card == 52 ? 320 : static_cast<int>(card % 4) * 80;
        return "stretchBlt window " + std::to_string(4 + 128 * slot) + "," + std::to_string(state.table.cardRowY) + "," +
               std::to_string(124 + 128 * slot) + "," + std::to_string(state.table.cardRowY + 160) + " <- " + sheet() +
               " " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(x + 60) + "," +
               std::to_string(y + 80);
    }
    // Cards, sounds, captions and the banner blank, in order.
    std::vector<std::string> steps() const {
        // Other drawing is filtered out, so tests can compare the whole sequence without depending
        // on it.
        return recorder.entries({"stretchBlt", "sound", "caption", "fillRect window 210,"});
    }
    std::uint16_t cardCentreX(int slot) const { return static_cast<std::uint16_t>(64 + 128 * slot); }
    std::uint16_t cardCentreY() const { return static_cast<std::uint16_t>(state.table.cardRowY + 80); }
};

}  // namespace zarvik::test
