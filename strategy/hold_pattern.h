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

// The pattern of the cards kept (bit i keeps cards[i]) in the variation's rules.
HoldPattern patternOf(std::uint32_t variation, std::span<const CardCode> cards, HoldMask kept);
// Reads what text() writes; nothing for anything else, such as "AAs" or "KQ" without its suffix.
std::optional<HoldPattern> parsePattern(std::string_view text);
// For people: "A K Q J suited", "deuce + A K suited", "two deuces", "J J", "nothing".
std::string readableText(const HoldPattern& pattern, std::uint32_t variation);

}  // namespace zarvik::strategy
