// The games of this run of the program, as the session report counts them.
#include "trainer/session.h"

#include "trainer/advice_text.h"

namespace zarvik::trainer {

SessionFigures sessionFigures(const std::vector<SessionGame>& games) {
    SessionFigures figures;
    for (const SessionGame& game : games) {
        ++figures.games;
        figures.coinsBet += game.deal.coins;
        figures.coinsWon += game.coinsWon;
        // Both pays are needed to judge a game. With three games of 5 coins and one not analysed,
        // coinsBet is 15 but analysedCoinsBet is 10, the amount that perfectPay belongs to.
        if (!game.bestPay || !game.heldPay) continue;
        figures.analysedCoinsBet += game.deal.coins;
        figures.perfectPay += *game.bestPay;
        const double shortfall = *game.bestPay - *game.heldPay;
        // A shortfall equal to the tolerance is no mistake, and its coins are left out of the cost
        // as well.
        if (shortfall > mistakeTolerance) {
            ++figures.mistakes;
            figures.mistakeCoins += shortfall;
            // Priced game by game, since the coin's value can differ between games: 1.5 coins at
            // 25 cents add 37.5 cents.
            figures.mistakeCents += shortfall * game.centsPerCoin;
        }
    }
    return figures;
}

std::string sessionReportText(const SessionFigures& f) {
    std::string text;
    text += "Games: " + std::to_string(f.games) + "\n";
    text += "Coins bet: " + std::to_string(f.coinsBet) + "\n";
    text += "Coins won: " + std::to_string(f.coinsWon) + "\n";
    // Guards the division below. The analysed bet needs its own check, as it can still be zero
    // after coins were bet; "..." stands in until then.
    if (f.coinsBet == 0) {
        text += "Return: no coins bet yet\n";
    } else {
        const double bet = static_cast<double>(f.coinsBet);
        text += "Actual return: " + percentText(static_cast<double>(f.coinsWon) / bet) + "\n";
        text += "Perfect play on the same deals: " +
                (f.analysedCoinsBet == 0 ? std::string("...")
                                         : percentText(f.perfectPay / static_cast<double>(f.analysedCoinsBet))) +
                "\n";
    }
    text += "Mistakes: " + std::to_string(f.mistakes) + ", costing " + coinsText(f.mistakeCoins) + " coins (" +
            moneyText(f.mistakeCents) + ")\n";
    return text;
}

}  // namespace zarvik::trainer
