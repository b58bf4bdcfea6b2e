// Card codes, the five hand slots and the deck record.
#pragma once

#include <array>
#include <cstdint>

namespace zarvik {

// 0..51 = rank index * 4 + suit (rank index 0 Ace .. 12 King); 52 = the joker.
using CardCode = std::uint32_t;

inline constexpr CardCode jokerCard = 52;
inline constexpr std::uint32_t handSize = 5;
inline constexpr std::uint32_t maxDeckSize = 53;

constexpr std::uint32_t rankIndexOf(CardCode card) { return card / 4; }
constexpr std::uint32_t suitOf(CardCode card) { return card % 4; }
constexpr CardCode cardOf(std::uint32_t rankIndex, std::uint32_t suit) { return rankIndex * 4 + suit; }

struct HandSlot {
    CardCode card = 0;
    std::uint32_t faceDown = 0;  // 1 = shows its back and is replaced at the next fill
    std::uint32_t wild = 0;      // 1 = counted as wild by the evaluator
};

using Hand = std::array<HandSlot, handSize>;

struct Deck {
    std::array<HandSlot, maxDeckSize> entries{};  // only `card` is used
    std::uint32_t deckSize = 0;                   // 52 or 53, set with the variation
    std::uint32_t deckPosition = 0;               // next entry to deal
};

using LastHand = std::array<CardCode, handSize>;

}  // namespace zarvik
