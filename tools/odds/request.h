// The zarvik-odds command line read into a request, with a one-line message for bad input.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/cards.h"
#include "engine/machines.h"
#include "strategy/chart_tiers.h"
#include "strategy/hold_values.h"

namespace zarvik::odds {

// Each thread of a return keeps its own totals, about 220 KB, so that memory stays within
// 64 MB; more threads than this would only wait for each other anyway.
inline constexpr std::uint32_t maxThreads = 64;
inline constexpr std::uint32_t maxExceptions = 1000;

// Bad input; `showUsage` for mistakes in the shape of the command line.
struct BadInput : std::runtime_error {
    BadInput(const std::string& message, bool showUsage) : std::runtime_error(message), showUsage(showUsage) {}
    bool showUsage;
};

struct Request {
    std::string_view command;
    std::uint32_t variation = 0;
    std::uint32_t coins = maxCoins;
    std::uint32_t meter = 0;
    std::optional<strategy::PerCoinPays> pays;
    std::uint32_t threads = 1;
    std::array<CardCode, handSize> cards{};
    std::uint32_t exceptions = 0;  // strategy: how many of the costliest to list
    bool patterns = false;         // strategy: the form for machines
    bool words = false;            // strategy: the words charts of the variation use, with their meanings
    std::optional<std::string_view> dealsFrom;  // strategy: a file of deals to play, "-" for standard input
    // A command's own options with their values, read in its own file.
    std::vector<std::pair<std::string_view, std::string_view>> commandOptions;
    strategy::ChartTier tier = strategy::ChartTier::Basic;  // strategy

    strategy::PayAmounts payAmounts() const {
        return pays ? strategy::payAmounts(*pays, coins, meter) : strategy::payAmounts(variation, coins, meter);
    }
};

// "Jacks or better with the pays given, 5 coins bet, meter 1200": the machine a request asks about.
std::string machineText(const Request& request);

// Five cards as `hold` takes them, each once and in the variation's deck; throws BadInput.
std::array<CardCode, handSize> parseCards(std::span<const std::string_view> texts, std::uint32_t variation);

// `args` excludes the program name; throws BadInput.
Request parseRequest(std::span<const std::string> args);

}  // namespace zarvik::odds
