// A held subset's pattern as a strategy chart lists it: wild cards, natural ranks high to low, suitedness.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/cards.h"
#include "strategy/hold_values.h"

namespace zarvik::strategy {

inline constexpr std::uint32_t naturalRanks = 13;
// Rank indexes (0 Ace .. 12 King) in the order a pattern lists them: A K Q J T 9 ... 2.
inline constexpr std::array<std::uint32_t, naturalRanks> ranksHighToLow = {0, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
inline constexpr char wildLetter = 'W';
inline constexpr std::string_view nothingHeld = "-";

// Whether a variation counts the card as wild: the joker in the joker variations, the
// Twos in the deuce variations (engine/machines.h names which have which).
bool isWildCard(std::uint32_t variation, CardCode card);

enum class Suitedness : std::uint8_t {
    Unmarked,  // fewer than two naturals, or two of one rank
    Suited,    // two or more naturals of distinct ranks, all of one suit
    Unsuited,  // two or more naturals of distinct ranks, not all of one suit
};

struct HoldPattern;
// The one suitedness rule: a pattern says whether its naturals share a suit when it holds
// two or more of them, all of distinct ranks; a pair among them makes a flush impossible.
bool marksSuit(const HoldPattern& pattern);
Suitedness suitednessOf(const HoldPattern& pattern, bool naturalsShareASuit);

struct HoldPattern {
    std::uint8_t wilds = 0;
    std::array<std::uint8_t, naturalRanks> naturals{};  // held cards of each rank index
    Suitedness suitedness = Suitedness::Unmarked;

    std::uint32_t naturalCount() const;
    std::uint32_t cardCount() const { return wilds + naturalCount(); }
    std::uint32_t distinctRanks() const;
    // "WAKs", "KKQQ", "WW", "-": a W per wild card, the naturals high to low, then s or u.
    std::string text() const;

    friend auto operator<=>(const HoldPattern&, const HoldPattern&) = default;
};

// What a hold throws away, as a chart's discard conditions read it.
struct Discards {
    // Bit r of atLeast[i]: i + 1 or more natural cards of rank index r are discarded.
    std::array<std::uint16_t, 4> atLeast{};
    std::uint16_t ofHeldSuit = 0;  // bit per rank index: one of them is of the held suit
    // The held suit exists when at least one natural is held and all held naturals share
    // one suit; a condition that names a suit is false without it.
    bool heldSuitExists = false;
};

// A hold in a deal: the pattern of the cards kept and what the discards leave out.
struct HeldCards {
    HoldPattern pattern;
    Discards discards;
};

// The one place that reads a hold: bit i of `kept` keeps cards[i], in the variation's rules.
HeldCards heldCardsOf(std::uint32_t variation, std::span<const CardCode> cards, HoldMask kept);
inline HoldPattern patternOf(std::uint32_t variation, std::span<const CardCode> cards, HoldMask kept) {
    return heldCardsOf(variation, cards, kept).pattern;
}
// Reads what text() writes; nothing for anything else, such as "AAs" or "KQ" without its suffix.
std::optional<HoldPattern> parsePattern(std::string_view text);
// For people: "A K Q J suited", "deuce + A K suited", "two deuces", "J J", "nothing".
std::string readableText(const HoldPattern& pattern, std::uint32_t variation);
// Reads what readableText writes for the variation; nothing for anything else.
std::optional<HoldPattern> parseReadable(std::string_view text, std::uint32_t variation);

}  // namespace zarvik::strategy
