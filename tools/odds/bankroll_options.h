// The options of zarvik-odds bankroll, read from the command line with a one-line message for bad input.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "strategy/bankroll_strategy.h"
#include "tools/odds/request.h"

namespace zarvik::odds {

inline constexpr std::uint64_t maxBankrollBets = 1'000'000'000'000;
inline constexpr std::uint32_t maxTripDeals = 1'000'000'000;

struct BankrollOptions {
    strategy::PlayStrategy strategy = strategy::PlayStrategy::Perfect;
    std::uint32_t plays = 1;
    double cashback = 0;                      // a share of the bet, not a percentage
    std::optional<std::uint64_t> bankroll;    // in bets
    std::optional<std::uint32_t> tripDeals;   // rounds, each of `plays` hands
    bool tsv = false;
};

// Whether `arg` is an option of the bankroll command, and if so whether a value follows it.
std::optional<bool> bankrollOptionTakesValue(std::string_view arg);

// From the options parseRequest kept for the command; throws BadInput.
BankrollOptions parseBankrollOptions(const Request& request);

}  // namespace zarvik::odds
