// What a hold of a deal is called: its line on the chart of its machine and bet, where such a
// chart was made, else the name of its kind ("Low pair", "4 to a flush").
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "trainer/analysis/machine_chart.h"

namespace zarvik::trainer {

class HoldNames {
public:
    // Keeps the chart for its variation and bet, in place of an older one.
    void addChart(std::shared_ptr<const MachineChart> chart);
    std::shared_ptr<const MachineChart> chartFor(std::uint32_t variation, std::uint32_t coins) const;

    std::optional<LineRef> line(std::uint32_t variation, std::uint32_t coins, const std::array<CardCode, handSize>& cards,
                                HoldMask hold) const;
    // "line 7: 4 to a flush", "not on the chart", or nothing where no chart was made.
    std::string lineText(std::uint32_t variation, std::uint32_t coins, const std::array<CardCode, handSize>& cards,
                         HoldMask hold) const;
    // The kind by the variation's rules and the pays of the coins bet.
    std::string kind(std::uint32_t variation, std::uint32_t coins, std::uint32_t meter,
                     const std::array<CardCode, handSize>& cards, HoldMask hold) const;
    // The line's name where the chart lists the hold, else its kind.
    std::string lineOrKind(std::uint32_t variation, std::uint32_t coins, std::uint32_t meter,
                           const std::array<CardCode, handSize>& cards, HoldMask hold) const;

private:
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::shared_ptr<const MachineChart>> charts_;
};

}  // namespace zarvik::trainer
