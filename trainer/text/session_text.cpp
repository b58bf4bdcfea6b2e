// Writes each figure with its share of the money bet, and says what is still being analysed.
#include "trainer/text/session_text.h"

#include "trainer/text/numbers_text.h"

namespace zarvik::trainer {

namespace {

// Builds the session report as one plain string, a line per figure, growing from what is known at
// once to what needs analysis. It stops early when no game was played or none is analysed yet, and
// each way out ends with a newline. Figures after the second stop rest on the analysed games and
// their own bets.
std::string signedMoney(double cents) { return (cents > 0 ? "+" : "") + moneyText(cents); }

// Brings its own leading space and brackets, so callers append it directly and nothing dangles
// when no money was bet.
std::string share(double cents, std::uint64_t of) {
    return of == 0 ? std::string() : " (" + percentText(cents / static_cast<double>(of)) + ")";
}

}  // namespace

std::string sessionReportText(const SessionFigures& f) {
    std::string text = "Games played: " + countText(f.games) + "\n";
    text += "Money bet: " + moneyText(static_cast<double>(f.centsBet)) + "\n";
    if (f.games == 0) return text + "No game played yet.\n";
    text += "Draws paid: " + moneyText(static_cast<double>(f.centsFromDraws)) +
            share(static_cast<double>(f.centsFromDraws), f.centsBet) + "\n";
    text += "Double-ups: " + signedMoney(static_cast<double>(f.doubleUpCents)) + "\n";
    const double actual = static_cast<double>(f.actualCents());
    text += "Actual return: " + moneyText(actual) + share(actual, f.centsBet) + "\n";
    if (f.settledGames == 0) return text + "The deals are being analysed...\n";
    // Must come before the expected figures, as it limits what they cover.
    if (f.settledGames != f.games) text += "On the " + countText(f.settledGames) + " games analysed so far:\n";
    text += "Holds played, expected: " + moneyText(f.heldCents) + share(f.heldCents, f.settledCentsBet) + "\n";
    text += "Perfect play, expected: " + moneyText(f.perfectCents) + share(f.perfectCents, f.settledCentsBet) + "\n";
    text += "Luck: " + signedMoney(f.settledActualCents - f.heldCents) + "\n";
    text += "Cost of mistakes: " + costText(f.perfectCents - f.heldCents) + "\n";
    text += "Mistakes: " + countText(f.mistakes) + ", costing " + costText(f.mistakeCents) + "\n";
    return text;
}

}  // namespace zarvik::trainer
