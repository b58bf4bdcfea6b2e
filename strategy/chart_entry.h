// One entry of a chart: a hold pattern and the discard conditions that must all hold with it.
#pragma once

#include <compare>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "strategy/discard_condition.h"
#include "strategy/hold_pattern.h"

namespace zarvik::strategy {

struct ChartEntry {
    HoldPattern pattern;
    std::vector<DiscardCondition> conditions;  // in the order written; none behaves as the bare pattern

    // "QTs[-9,-*s]", "WK[+Q]", "AKQJs".
    std::string text() const;
    friend auto operator<=>(const ChartEntry&, const ChartEntry&) = default;
};

// Whether the entry matches a hold: its pattern is the hold's and every condition holds.
bool entryMatches(const ChartEntry& entry, const HeldCards& held);
// Reads what text() writes; nothing for anything else.
std::optional<ChartEntry> parseEntry(std::string_view text);
// For people: "Q 10 suited unless you discard a 9 or a card of their suit".
std::string readableEntry(const ChartEntry& entry, std::uint32_t variation);

// A line's entries in words, an item each, except that two entries of one pattern that
// together keep it unless two discards meet read as one item: "K 10 suited unless you
// discard both a 9 and a card of their suit" (K10s[-9] with K10s[+9,-*s]), "J 10 suited
// unless you discard a card of their suit but not an ace" (JTs[-A,-*s] with JTs[+A]). No
// item holds ", ", so a list of them reads back item by item.
std::vector<std::string> entryItems(std::span<const ChartEntry> entries, std::uint32_t variation);
// Reads one item back into the entries it says; nothing for words it does not know.
std::optional<std::vector<ChartEntry>> parseEntryItem(std::string_view item, std::uint32_t variation);

// The order a line lists its entries in: high cards first, never by how often they come.
bool listedBefore(const ChartEntry& a, const ChartEntry& b);

}  // namespace zarvik::strategy
