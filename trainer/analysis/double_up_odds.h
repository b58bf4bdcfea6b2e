// The exact chances of a double-up: the dealer's card and the player's pick are two
// different cards of a freshly shuffled deck, the pick as good as random.
#pragma once

#include <cstdint>

#include "engine/cards.h"

namespace zarvik::trainer {

struct DoubleUpOdds {
    std::uint64_t wins = 0, ties = 0, losses = 0;  // ordered pairs of dealer card and pick
    double chance(std::uint64_t outcome) const {
        const std::uint64_t all = wins + ties + losses;
        return all == 0 ? 0 : static_cast<double>(outcome) / static_cast<double>(all);
    }
};

// At the offer: over every dealer's card and pick.
DoubleUpOdds doubleUpOdds(std::uint32_t deckSize);
// Once the dealer's card shows: the pick is any other card of the deck.
DoubleUpOdds doubleUpOddsAgainst(CardCode dealer, std::uint32_t deckSize);

// The expected coins of one double-up of `win` coins (a won double-up pays at most `cap`).
double expectedDoubledWin(const DoubleUpOdds& odds, std::uint32_t win, std::uint32_t cap);

}  // namespace zarvik::trainer
