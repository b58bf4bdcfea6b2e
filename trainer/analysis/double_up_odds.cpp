// Counts the picks that beat, tie and lose to each dealer's card by the game's own comparison.
#include "trainer/analysis/double_up_odds.h"

#include <algorithm>

#include "play/double_up.h"

namespace zarvik::trainer {

DoubleUpOdds doubleUpOddsAgainst(CardCode dealer, std::uint32_t deckSize) {
    DoubleUpOdds odds;
    for (CardCode pick = 0; pick < deckSize; ++pick) {
        if (pick == dealer) continue;
        // The game's own comparison: the joker ranks with the aces, a deuce is low even where wild.
        const std::uint32_t d = doubleRank(dealer), p = doubleRank(pick);
        ++(p > d ? odds.wins : p == d ? odds.ties : odds.losses);
    }
    return odds;
}

DoubleUpOdds doubleUpOdds(std::uint32_t deckSize) {
    DoubleUpOdds odds;
    for (CardCode dealer = 0; dealer < deckSize; ++dealer) {
        const DoubleUpOdds against = doubleUpOddsAgainst(dealer, deckSize);
        odds.wins += against.wins;
        odds.ties += against.ties;
        odds.losses += against.losses;
    }
    return odds;
}

double expectedDoubledWin(const DoubleUpOdds& odds, std::uint32_t win, std::uint32_t cap) {
    const double doubled = static_cast<double>(std::min<std::uint64_t>(std::uint64_t{win} * 2, cap));
    return odds.chance(odds.wins) * doubled + odds.chance(odds.ties) * static_cast<double>(win);
}

}  // namespace zarvik::trainer
