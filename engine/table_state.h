// The program-wide options and play fields of the table.
#pragma once

#include <cstdint>

namespace zarvik {

enum GameState : std::uint32_t {
    Idle = 0,
    Drawing = 1,
    DoublePick = 2,
    DoubleOffer = 3,
};

// Switches are 0 (off) or all ones (on), toggled by complement, tested for non-zero.
inline constexpr std::uint32_t switchOn = 0xFFFFFFFFu;
constexpr bool isOn(std::uint32_t value) { return value != 0; }

struct TableState {
    std::uint32_t soundOn = 0;
    std::uint32_t flipSounds = 0;
    std::uint32_t casinoMode = 0;
    std::uint32_t doubleUp = 0;
    std::uint32_t progressive = 0;
    std::uint32_t variation = 0;
    std::uint32_t denomination = 0;
    std::uint32_t cardBack = 0;  // 0..7
    std::uint32_t betSize = 0;   // 0..4: one to five coins
    std::int32_t cardRowY = 0;
    std::uint32_t gameState = Idle;
    std::int32_t minPairRank = 0;  // lowest rank index paying High pair; 13 is the Ace high
    std::uint32_t doublePick = 0;  // slot 1..4 picked in the double-up
    std::uint32_t wealth = 0;      // cents
    std::uint32_t cashPicked = 0;  // cents won in the open Get more cash dialog
    std::uint32_t rngSeed = 0;
};

}  // namespace zarvik
