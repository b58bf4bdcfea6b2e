// The advice window's text for each moment of play, and the figures' printed forms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "trainer/deal_analysis.h"
#include "trainer/double_up_odds.h"

namespace zarvik::trainer {

// At least this many holds are listed in a deal, and more while they tie with the last.
inline constexpr std::uint32_t listedHolds = 8;
inline constexpr std::uint32_t mostListedHolds = 14;

std::string percentText(double fraction);      // "99.5432%"
std::string coinsText(double coins);           // "0.4737"
std::string moneyText(double cents);           // "$0.12"
// A card as the table's pictures show it: rank letter and suit symbol, "JK" for the joker.
std::string tableCardText(CardCode card);
// The cards kept in slot order and "--" for each discarded one: "A♥ -- -- K♥ --".
std::string holdText(const std::array<CardCode, handSize>& cards, HoldMask kept);

std::string machineLine(std::uint32_t variation, std::uint32_t coins, std::uint32_t meter);

// The deal's best holds with the player's current marking marked and its shortfall.
std::string dealAdviceText(const DealAnalysis& analysis, HoldMask marked, std::uint32_t centsPerCoin);
// What was held against the best hold, and the cost of the difference.
std::string drawReviewText(const DealAnalysis& analysis, HoldMask held, std::uint32_t centsPerCoin);
std::string doubleOfferText(const DoubleUpOdds& odds, std::uint32_t win, std::uint32_t cap, std::uint32_t centsPerCoin);

struct MachineReturns {
    std::uint32_t variation = 0;
    std::uint32_t coins = 0;  // the current bet
    std::uint32_t meter = 0;
    std::optional<double> atBet;       // none while it is being worked out
    std::optional<double> atFiveCoins;
};
std::string betweenGamesText(const MachineReturns& returns);

// The question of the mistake warning.
std::string warningText(const DealAnalysis& analysis, HoldMask drawn);

}  // namespace zarvik::trainer
