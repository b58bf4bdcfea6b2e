// What a hold of a deal is called: its line on a chart of its variation and bet where there
// is one, else the name of its kind ("Low pair", "4 to a flush").
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "trainer/analysis/machine_chart.h"

namespace zarvik::trainer {

// What is said of a hold that no line of the chart lists.
inline constexpr std::string_view notOnTheChart = "not on the chart";

// A hold and the deal it was kept from, with the machine and bet the deal was played at.
struct NamedHold {
    std::uint32_t variation = 0;
    std::uint32_t coins = 1;
    std::uint32_t meter = 0;
    std::array<CardCode, handSize> cards{};
    HoldMask hold = 0;
};

// "line 7: 4 to a flush", or notOnTheChart; nothing without a chart.
std::string lineText(const MachineChart* chart, const NamedHold& held);
// The kind by the variation's rules and the pays of the coins bet.
std::string kindOf(const NamedHold& held);
// The line's name where the chart lists the hold, else its kind.
std::string lineOrKind(const MachineChart* chart, const NamedHold& held);

}  // namespace zarvik::trainer
