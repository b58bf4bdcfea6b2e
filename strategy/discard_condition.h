// Discard conditions on a chart's pattern: what must, or must not, be among the natural cards thrown away.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "strategy/hold_pattern.h"

namespace zarvik::strategy {

enum class SuitRelation : std::uint8_t {
    Any,    // any suit counts
    Held,   // `s`: the held suit
    Other,  // `o`: another suit than the held one
};

inline constexpr std::uint16_t everyRank = (1u << naturalRanks) - 1;

// `+N:RANKS[SUIT]` holds when at least N of the discarded naturals match, `-N:RANKS[SUIT]`
// when fewer than N do. Wild cards never match; a condition naming a suit is false for a
// hold without a held suit.
struct DiscardCondition {
    bool atLeast = true;          // `+`; `-` otherwise
    std::uint8_t count = 1;       // N, 1..4
    std::uint16_t ranks = 0;      // a bit per rank index; everyRank is `*`
    SuitRelation suit = SuitRelation::Any;

    friend auto operator<=>(const DiscardCondition&, const DiscardCondition&) = default;
};

// How many of the discarded naturals the condition counts.
std::uint32_t matchingDiscards(const DiscardCondition& condition, const Discards& discards);
// Whether it holds; called for millions of holds by the chart search, so a condition on
// one card is read from the bit masks at once.
inline bool conditionHolds(const DiscardCondition& c, const Discards& discards) {
    if (c.suit != SuitRelation::Any && !discards.heldSuitExists) return false;
    if (c.count == 1) {
        std::uint32_t found = 0;
        if (c.suit == SuitRelation::Any) found = c.ranks & discards.atLeast[0];
        if (c.suit == SuitRelation::Held) found = c.ranks & discards.ofHeldSuit;
        // Of another suit: a rank discarded, or discarded twice where one is of the held suit.
        if (c.suit == SuitRelation::Other) {
            found = c.ranks & ((discards.atLeast[0] & ~discards.ofHeldSuit) | (discards.atLeast[1] & discards.ofHeldSuit));
        }
        return c.atLeast == (found != 0);
    }
    const std::uint32_t matching = matchingDiscards(c, discards);
    return c.atLeast ? matching >= c.count : matching < c.count;
}
// The same condition with `+` and `-` swapped: exactly one of the two holds, except that
// both fail on a hold without a held suit when they name one.
DiscardCondition opposite(const DiscardCondition& condition);
// Whether every hold of the pattern has a held suit, so that a suit may be named.
bool alwaysHasHeldSuit(const HoldPattern& pattern);

// "-9", "+Q", "-*s", "-2:*s", "+KQo": ranks high to low, N only when above 1.
std::string conditionText(const DiscardCondition& condition);
std::optional<DiscardCondition> parseCondition(std::string_view text);

// The conditions of one entry in words, as players say them, one plain condition: "unless you
// discard a 9 or a card of their suit", "with a queen discarded", "with a queen discarded but
// not a card of its suit". `heldNaturals` picks "its" or "their".
std::string conditionWords(std::span<const DiscardCondition> conditions, std::uint32_t heldNaturals);
// Reads those words back into conditions that hold exactly when the written ones do; nothing
// for words it does not know.
std::optional<std::vector<DiscardCondition>> parseConditionWords(std::string_view words, std::uint32_t heldNaturals);

}  // namespace zarvik::strategy
