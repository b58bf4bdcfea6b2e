// The texts each step of play announces.
#include "shell/screen_reader/spoken_words.h"

namespace zarvik {

// Cards first, then the hand they make, as two sentences joined by a full stop and a space. No
// full stop ends the text, and the other announcements here leave it off too.
std::string dealtText(const FiveCards& cards, std::uint32_t variation, std::int32_t minPairRank) {
    return "Dealt: " + handCardWords(cards, variation) + ". " + handWords(cards, variation, minPairRank);
}

std::string markingText(CardCode card, std::uint32_t variation, bool kept) {
    return cardWords(card, variation) + (kept ? " held" : " to be drawn");
}

std::string drawnText(const FiveCards& cards, std::uint32_t variation, std::int32_t minPairRank, std::uint32_t won) {
    // Only a zero win changes the wording, so "Wins 0" is never said.
    const std::string result = won == 0 ? "No win" : "Wins " + coinsWords(won);
    return "Drawn: " + handCardWords(cards, variation) + ". " + handWords(cards, variation, minPairRank) + ". " + result;
}

// Here `win` is the amount about to be staked, not yet doubled.
std::string doubleOfferText(std::uint32_t win) {
    return "Double up " + coinsWords(win) + "? Y doubles, N takes the win";
}

std::string doubleDealtText(CardCode dealer, std::uint32_t variation) {
    return "Double up: the dealer shows " + cardWords(dealer, variation) + ". Pick a card, 2 to 5";
}

// Nothing is doubled here: for a won pick `win` must already be the doubled amount, for a tie the
// unchanged one, and for a loss it is not read.
std::string doublePickText(CardCode picked, std::uint32_t variation, DoubleOutcome outcome, std::uint32_t win) {
    const std::string you = "You picked " + cardWords(picked, variation) + ". ";
    switch (outcome) {
        case DoubleOutcome::Won: return you + "Higher: win doubled to " + coinsWords(win);
        case DoubleOutcome::Tied: return you + "Equal: win of " + coinsWords(win) + " kept";
        // Leaves the switch for the return below it, so the function ends in a return whatever the
        // outcome.
        case DoubleOutcome::Lost: break;
    }
    return you + "Lower: win lost";
}

std::string collectedText(std::uint32_t coins) { return "Collected " + coinsWords(coins); }

}  // namespace zarvik
