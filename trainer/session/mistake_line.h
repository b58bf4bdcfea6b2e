// One mistake of the record of mistakes, and its tab-separated line in the file.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/cards.h"
#include "strategy/hold_values.h"

namespace zarvik::trainer {

struct MistakeEntry {
    std::chrono::sys_seconds time{};         // when the hold was drawn, UTC
    std::uint32_t variation = 0;             // 0..5
    std::uint32_t denomination = 0;          // 0..7
    std::uint32_t coins = 1;                 // 1..5
    std::uint32_t meter = 0;                 // the progressive meter the draw was paid with; 0 when off
    std::array<CardCode, handSize> cards{};  // as dealt, in the deal's order
    strategy::HoldMask held = 0;             // bit i set: the card at position i was kept
    strategy::HoldMask best = 0;             // the best hold, in the same form
    double cost = 0;                         // what the hold gave away, in coins at the bet
    friend bool operator==(const MistakeEntry&, const MistakeEntry&) = default;
};

// The entry's line, '\n' included, with its cost rounded to six decimals. Nothing when a
// field holds a value that a line cannot (a number out of range, cards repeated or not in
// the variation's deck, a negative or not finite cost, a year beyond four digits), so that
// every line written reads back. Nothing either when there is no memory for the line.
std::optional<std::string> mistakeLine(const MistakeEntry& entry);

// A line without its '\n'. Nothing unless it is exactly as mistakeLine writes it: any other
// text is a damaged line.
std::optional<MistakeEntry> parseMistakeLine(std::string_view line);

}  // namespace zarvik::trainer
