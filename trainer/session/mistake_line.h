// One mistake of the record of mistakes, and its tab-separated line in the file.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/cards.h"
#include "strategy/chart_tiers.h"
#include "strategy/hold_values.h"

namespace zarvik::trainer {

// A line of the chart a mistake was made against, as the chart named it then.
struct RecordedLine {
    std::uint32_t number = 0;  // within its section, from 1; 0: not on the chart
    std::string name;          // empty when not on the chart
    friend bool operator==(const RecordedLine&, const RecordedLine&) = default;
};

// The chart's lines of the held and the best hold, so that a mistake keeps them whatever
// chart is made later.
struct RecordedLines {
    strategy::ChartTier tier = strategy::ChartTier::Basic;
    std::string section;  // empty in a game without sections
    RecordedLine held;
    RecordedLine best;
    friend bool operator==(const RecordedLines&, const RecordedLines&) = default;
};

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
    std::optional<RecordedLines> lines;      // none where no chart was made for the deal, or in an old line
    friend bool operator==(const MistakeEntry&, const MistakeEntry&) = default;
};

// The line the entry keeps for a hold, its held or its best one; none for another hold or
// where it keeps no lines.
const RecordedLine* recordedLineOf(const MistakeEntry& entry, strategy::HoldMask hold);

// What tells one mistake from another: its deal and the moment it was drawn, whatever was
// held. The drill and its lasting progress know a mistake by it.
struct MistakeKey {
    std::chrono::sys_seconds time{};
    std::uint32_t variation = 0;
    std::uint32_t coins = 1;
    std::uint32_t meter = 0;
    std::array<CardCode, handSize> cards{};
    friend bool operator==(const MistakeKey&, const MistakeKey&) = default;
    friend auto operator<=>(const MistakeKey&, const MistakeKey&) = default;
};

MistakeKey keyOf(const MistakeEntry& entry);

struct MistakeKeyHash {
    std::size_t operator()(const MistakeKey& key) const;
};

// The longest line name and section name a line keeps, in bytes.
inline constexpr std::size_t longestRecordedName = 400;
// No line that mistakeLine writes is longer, its newline included: a reader may take a
// longer one for damaged without keeping its bytes.
inline constexpr std::size_t longestMistakeLine = 128 + 3 * (longestRecordedName + 1) + 3 * 11 + 16;

// The entry's line, '\n' included, with its cost rounded to six decimals, and its chart's
// lines after the cost where it has them (a line without them, as the first version wrote
// every line, is read too). Nothing when a field holds a value that a line cannot (a number
// out of range, cards repeated or not in the variation's deck, a negative cost or one above
// the most the machine pays at the bet, a year beyond four digits, a name with a tab or a
// line break or too long), so that every line written reads back. Nothing either when there
// is no memory for the line.
std::optional<std::string> mistakeLine(const MistakeEntry& entry);

// A line without its '\n'. Nothing unless it is exactly as mistakeLine writes it: any other
// text is a damaged line.
std::optional<MistakeEntry> parseMistakeLine(std::string_view line);

// The key's fields tab-separated as a line writes them (time, variation, coins, meter, cards),
// for files that name a mistake; nothing for a key that no line could hold.
std::optional<std::string> mistakeKeyText(const MistakeKey& key);
// Exactly that form; nothing otherwise.
std::optional<MistakeKey> parseMistakeKeyText(std::string_view text);

}  // namespace zarvik::trainer
