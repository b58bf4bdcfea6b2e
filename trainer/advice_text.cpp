// The advice window's text for each moment of play, and the figures' printed forms.
#include "trainer/advice_text.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "engine/machines.h"
#include "strategy/card_text.h"

namespace zarvik::trainer {

namespace {

// Turns deal analyses, double-up odds and machine returns into plain text with line breaks. The
// window texts are put together from small formatters for cards, holds, coins and money, which
// take their number formats from one snprintf helper whose output is cut at 159 characters. Pays
// are held in coins and multiplied by centsPerCoin just before they are shown as money.
template <typename... Args>
std::string printed(const char* format, Args... args) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// The suits of codes 0..3 as the card sheet draws them: spades, hearts, clubs, diamonds.
constexpr std::array<std::string_view, 4> suitSymbols = {"\u2660", "\u2665", "\u2663", "\u2666"};

std::string coinsWord(std::uint32_t coins) { return std::to_string(coins) + (coins == 1 ? " coin" : " coins"); }

}  // namespace

std::string percentText(double fraction) { return printed("%.4f%%", fraction * 100); }

std::string coinsText(double coins) { return printed("%.4f", coins); }

// Takes cents, fractions included: 0.4737 coins at 25 cents each is 11.8425 cents, shown as $0.12.
std::string moneyText(double cents) { return printed("$%.2f", cents / 100); }

std::string tableCardText(CardCode card) {
    if (card == jokerCard) return std::string(strategy::jokerText);
    // Codes past the joker stand for no card, so they are caught before the rank and suit lookups.
    if (card > jokerCard) return "??";
    return strategy::rankLetters[rankIndexOf(card)] + std::string(suitSymbols[suitOf(card)]);
}

std::string holdText(const std::array<CardCode, handSize>& cards, HoldMask kept) {
    std::string text;
    for (std::uint32_t i = 0; i < handSize; ++i) {
        if (i != 0) text += ' ';
        // Bit i of the mask stands for slot i, so a mask of 9 keeps the first and fourth cards.
        text += ((kept >> i) & 1u) ? tableCardText(cards[i]) : "--";
    }
    return text;
}

std::string machineLine(std::uint32_t variation, std::uint32_t coins, std::uint32_t meter) {
    return std::string(variationName(variation)) + ", " + coinsWord(coins) + ", meter " + std::to_string(meter);
}

std::string dealAdviceText(const DealAnalysis& a, HoldMask marked, std::uint32_t centsPerCoin) {
    std::uint32_t shown = listedHolds;
    // Compares the next hold with the last one listed, so a tie is not split by the end of the
    // list. If the ninth equals the eighth, nine are shown, and the tenth is then compared with
    // the ninth. The limit is tested first and ends the list at 14 even in a longer tie.
    while (shown < mostListedHolds &&
           strategy::compareExpectedPay(a.ranked[shown].value, a.ranked[shown - 1].value) == 0)
        ++shown;
    std::string text = machineLine(a.key.variation, a.key.coins, a.key.meter) + "\n";
    text += "    Hold                Coins     Money\n";
    auto line = [&](std::uint32_t place) {
        const HoldAdvice& hold = a.ranked[place];
        // The temporary strings behind the c_str() pointers live until this whole return
        // expression ends, so they are still valid while the line is formatted. Places count from
        // 0 in the code and from 1 in the text.
        return printed("%c%2u %s %10.4f %9s\n", hold.kept == marked ? '>' : ' ', place + 1,
                       holdText(a.key.cards, hold.kept).c_str(), hold.expectedPay(),
                       moneyText(hold.expectedPay() * centsPerCoin).c_str());
    };
    for (std::uint32_t place = 0; place < shown; ++place) text += line(place);
    // The mask keeps the index below holdCount even if the marking carries higher bits.
    const std::uint32_t markedPlace = a.placeOf[marked & (holdCount - 1)];
    // A marked hold outside the list gets its own line below the dots, with its true place number,
    // so the player's choice appears in either case.
    if (markedPlace >= shown) text += "   ...\n" + line(markedPlace);
    text += "\n";
    if (a.isMistake(marked)) {
        const double gap = a.shortfall(marked);
        text += "Your hold (>) is " + coinsText(gap) + " coins (" + moneyText(gap * centsPerCoin) +
                ")\nshort of the best.\n";
    } else {
        text += "Your hold (>) is as good as the best.\n";
    }
    return text;
}

std::string drawReviewText(const DealAnalysis& a, HoldMask held, std::uint32_t centsPerCoin) {
    // Set to exactly 0 when the hold is no mistake, which the cost line tests to print a plain 0
    // instead of 0.0000.
    const double cost = a.isMistake(held) ? a.shortfall(held) : 0;
    std::string text = "Last draw: " + machineLine(a.key.variation, a.key.coins, a.key.meter) + "\n";
    text += "Held  " + holdText(a.key.cards, held) + " " + printed("%10.4f", a.of(held).expectedPay()) + " coins\n";
    text += "Best  " + holdText(a.key.cards, a.best().kept) + " " + printed("%10.4f", a.best().expectedPay()) +
            " coins\n";
    text += "Cost  " + (cost == 0 ? std::string("0") : coinsText(cost)) + " coins (" +
            moneyText(cost * centsPerCoin) + ")\n";
    return text;
}

std::string doubleOfferText(const DoubleUpOdds& odds, std::uint32_t win, std::uint32_t cap, std::uint32_t centsPerCoin) {
    const double doubled = expectedDoubledWin(odds, win, cap);
    // Converting win to double before multiplying keeps a large win from wrapping around in 32-bit
    // arithmetic.
    std::string text = "Double up for " + coinsWord(win) + " (" + moneyText(double(win) * centsPerCoin) + ")\n";
    text += "Win " + printed("%.2f%%", odds.chance(odds.wins) * 100) + "  Tie " +
            printed("%.2f%%", odds.chance(odds.ties) * 100) + "  Loss " +
            printed("%.2f%%", odds.chance(odds.losses) * 100) + "\n";
    text += "Double: " + moneyText(doubled * centsPerCoin) + " expected\n";
    text += "Stop:   " + moneyText(double(win) * centsPerCoin) + "\n";
    return text;
}

std::string betweenGamesText(const MachineReturns& r) {
    // A return still being worked out shows as dots, so the text can be built before either figure
    // is ready.
    auto figure = [](const std::optional<double>& value) { return value ? percentText(*value) : std::string("..."); };
    std::string text = "Return with perfect play, " + std::string(variationName(r.variation)) + "\n";
    text += "At " + coinsWord(r.coins) + ", meter " + std::to_string(r.meter) + ": " + figure(r.atBet) + "\n";
    text += "At 5 coins, same meter: " + figure(r.atFiveCoins) + "\n";
    return text;
}

std::string warningText(const DealAnalysis& a, HoldMask drawn) {
    // The two holds are laid out slot by slot in the same way, so they can be compared card by
    // card. Pays are given in coins alone, since no coin value is passed in.
    return "You are drawing to\n    " + holdText(a.key.cards, drawn) + "   worth " + coinsText(a.of(drawn).expectedPay()) +
           " coins.\nThe best hold is\n    " + holdText(a.key.cards, a.best().kept) + "   worth " +
           coinsText(a.best().expectedPay()) + " coins.";
}

}  // namespace zarvik::trainer
