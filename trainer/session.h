// The games of this run of the program, as the session report counts them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "trainer/deal_analysis.h"

namespace zarvik::trainer {

struct SessionGame {
    DealKey deal;
    HoldMask held = 0;
    std::uint32_t coinsWon = 0;  // what the final hand paid, before any double-up
    std::uint32_t centsPerCoin = 0;
    // Filled in once the deal is analysed.
    std::optional<double> bestPay;
    std::optional<double> heldPay;
};

struct SessionFigures {
    std::uint64_t games = 0;
    std::uint64_t coinsBet = 0;
    std::uint64_t coinsWon = 0;
    std::uint64_t analysedCoinsBet = 0;  // the coins bet on the games analysed so far
    double perfectPay = 0;               // expected coins of their best holds
    std::uint64_t mistakes = 0;
    double mistakeCoins = 0;
    double mistakeCents = 0;
};

// Games not analysed yet count in the games, coins bet and coins won only.
SessionFigures sessionFigures(const std::vector<SessionGame>& games);
std::string sessionReportText(const SessionFigures& figures);

}  // namespace zarvik::trainer
