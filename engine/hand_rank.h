// Hand ranks and the names the panels show for them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zarvik {

enum HandRank : std::uint32_t {
    NullHand = 0,
    HighPair = 1,
    TwoPair = 2,
    ThreeOfAKind = 3,
    Straight = 4,
    Flush = 5,
    FullHouse = 6,
    FourOfAKind = 7,
    StraightFlush = 8,
    FiveOfAKind = 9,
    WildRoyal = 10,
    FourDeuces = 11,
    RoyalFlush = 12,
    FiveWilds = 13,
};

inline constexpr std::uint32_t handRankCount = 14;

inline constexpr std::array<std::string_view, handRankCount> handRankNames = {
    "Null hand",  "High pair",      "Two pair",      "Three of a kind", "Straight",
    "Flush",      "Full house",     "Four of a kind", "Straight flush", "Five of a kind",
    "Wild royal", "Four deuces",    "Royal flush",   "Five wilds",
};

// The name of a rank; a damaged rank from a stored record reads as an empty name.
constexpr std::string_view handRankName(std::uint32_t rank) {
    return rank < handRankCount ? handRankNames[rank] : std::string_view{};
}

}  // namespace zarvik
