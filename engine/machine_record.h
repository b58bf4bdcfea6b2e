// One machine's 80 counters; the first 64 words are what the statistics file keeps.
#pragma once

#include <array>
#include <cstdint>

#include "engine/hand_rank.h"
#include "engine/machines.h"

namespace zarvik {

// Keeps a machine's counters in one flat array of 32-bit words, with accessors that give the
// positions their meaning. The non-const accessors return references into the array, so it is the
// only state. Stored records depend on the word order, which must stay fixed.
inline constexpr std::uint32_t recordWords = 80;
// The cut falls inside the hand totals: words 64 and 65 are the four-coin Royal flush and Five
// wilds, 66..79 the five-coin row.
inline constexpr std::uint32_t persistedWords = 64;
inline constexpr std::uint32_t handTotalsWord = 10;

struct MachineRecord {
    std::array<std::uint32_t, recordWords> words{};

    std::uint32_t& winAmount() { return words[0]; }
    std::uint32_t& progressiveMeter() { return words[1]; }
    std::uint32_t& doubleWins() { return words[2]; }
    std::uint32_t& doubleLosses() { return words[3]; }
    std::uint32_t& doubleTies() { return words[4]; }
    std::uint32_t& losingStreak() { return words[5]; }
    std::uint32_t& gameNumber() { return words[6]; }
    std::uint32_t& lastHandRank() { return words[7]; }
    std::uint32_t& credits() { return words[8]; }
    std::uint32_t& coinsIn() { return words[9]; }
    // Final hands by coins bet (1..5) and rank; words 64..79 live in memory only.
    std::uint32_t& handTotals(std::uint32_t coins, std::uint32_t rank) {
        // Callers must keep both arguments in range: coins 5 and rank 12 give word 78, but coins 0
        // and rank 4 wrap round to word 0, the win amount.
        return words[handTotalsWord + handRankCount * (coins - 1) + rank];
    }

    std::uint32_t winAmount() const { return words[0]; }
    std::uint32_t progressiveMeter() const { return words[1]; }
    std::uint32_t doubleWins() const { return words[2]; }
    std::uint32_t doubleLosses() const { return words[3]; }
    std::uint32_t doubleTies() const { return words[4]; }
    std::uint32_t losingStreak() const { return words[5]; }
    std::uint32_t gameNumber() const { return words[6]; }
    std::uint32_t lastHandRank() const { return words[7]; }
    std::uint32_t credits() const { return words[8]; }
    std::uint32_t coinsIn() const { return words[9]; }
    std::uint32_t handTotals(std::uint32_t coins, std::uint32_t rank) const {
        return words[handTotalsWord + handRankCount * (coins - 1) + rank];
    }
};

// 10 + 14 * 5 = 80, so a new rank or coin limit stops the build until the layout is revised.
static_assert(handTotalsWord + handRankCount * maxCoins == recordWords);

// How often each double-up rank (1..13) came up; index 0 is unused.
using RankCounts = std::array<std::uint32_t, 14>;

}  // namespace zarvik
