// The fixed tables that define the 192 machines: variations, denominations, pay table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/hand_rank.h"

namespace zarvik {

enum Variation : std::uint32_t {
    JacksOrBetter = 0,
    JokerTwoPair = 1,
    JokerAceKing = 2,
    JokerDeuces = 3,
    DeucesWild = 4,
    TensOrBetter = 5,
};

inline constexpr std::uint32_t variationCount = 6;
inline constexpr std::uint32_t denominationCount = 8;
inline constexpr std::uint32_t maxCoins = 5;

enum class WildCards : std::uint32_t { None, Joker, Deuces, DeucesAndJoker };

inline constexpr std::int32_t minPairUnchanged = -1;

struct VariationInfo {
    std::string_view name;
    std::uint32_t chooseControl;  // radio button in the Choose machine dialog
    std::uint32_t deckSize;
    std::int32_t minPairRank;     // rank index of the lowest paying pair, 13 = Ace high
    WildCards wildCards;
};

inline constexpr std::array<VariationInfo, variationCount> variations = {{
    {"Jacks or better", 1900, 52, 10, WildCards::None},
    {"Joker/Two pair", 1901, 53, minPairUnchanged, WildCards::Joker},
    {"Joker/Ace-king", 1902, 53, 12, WildCards::Joker},
    {"Joker/Deuces", 1903, 53, minPairUnchanged, WildCards::DeucesAndJoker},
    {"Deuces wild", 1904, 52, minPairUnchanged, WildCards::Deuces},
    {"Tens or better", 1905, 52, 9, WildCards::None},
}};

struct DenominationInfo {
    std::uint32_t centsPerCoin;
    std::string_view panelLabel;
    std::string_view dialogLabel;
    std::uint32_t chooseControl;
};

inline constexpr std::array<DenominationInfo, denominationCount> denominations = {{
    {5, "5c", "Nickel", 1800},
    {10, "10c", "Dime", 1801},
    {25, "25c", "Quarter", 1802},
    {50, "50c", "Fifty cent", 1803},
    {100, "$1", "Dollar", 1804},
    {500, "$5", "Five dollar", 1805},
    {1000, "$10", "Ten dollar", 1806},
    {10000, "$100", "Hundred dollar", 1807},
}};

using PayRow = std::array<std::uint32_t, handRankCount>;
using PayTable = std::array<std::array<PayRow, maxCoins>, variationCount>;

namespace detail {
// One coin's pays; the other rows are built from these.
inline constexpr std::array<PayRow, variationCount> oneCoinPays = {{
    {0, 1, 2, 3, 4, 6, 9, 25, 50, 0, 0, 0, 250, 0},
    {0, 0, 1, 2, 5, 7, 8, 20, 50, 100, 50, 0, 400, 0},
    {0, 1, 1, 2, 3, 5, 7, 20, 50, 200, 100, 0, 400, 0},
    {0, 0, 0, 1, 2, 3, 3, 3, 6, 9, 12, 25, 250, 1000},
    {0, 0, 0, 1, 2, 2, 3, 5, 9, 15, 25, 200, 250, 0},
    {0, 1, 2, 3, 4, 5, 6, 25, 50, 0, 0, 0, 250, 0},
}};
inline constexpr std::array<std::uint32_t, variationCount> fiveCoinRoyal = {4000, 5000, 4700, 4000, 4000, 4000};
inline constexpr std::uint32_t fiveCoinFiveWilds = 10000;  // Joker/Deuces only

constexpr PayTable buildPayTable() {
    PayTable table{};
    for (std::uint32_t v = 0; v < variationCount; ++v) {
        for (std::uint32_t coins = 1; coins <= maxCoins; ++coins) {
            for (std::uint32_t rank = 0; rank < handRankCount; ++rank) {
                table[v][coins - 1][rank] = oneCoinPays[v][rank] * coins;
            }
        }
        table[v][maxCoins - 1][RoyalFlush] = fiveCoinRoyal[v];
    }
    table[JokerDeuces][maxCoins - 1][FiveWilds] = fiveCoinFiveWilds;
    return table;
}
}  // namespace detail

inline constexpr PayTable payTable = detail::buildPayTable();

// The pay in coins for a hand rank with 1..5 coins bet, before the progressive bonus.
constexpr std::uint32_t payFor(std::uint32_t variation, std::uint32_t coins, std::uint32_t rank) {
    if (variation >= variationCount || coins < 1 || coins > maxCoins || rank >= handRankCount) return 0;
    return payTable[variation][coins - 1][rank];
}

// Whether a variation pays a rank at all; the zero entries are the same in all five rows.
constexpr bool variationPays(std::uint32_t variation, std::uint32_t rank) { return payFor(variation, 1, rank) != 0; }

// The names the panels show; a damaged value from a stored file reads as an empty name.
constexpr std::string_view variationName(std::uint32_t variation) {
    return variation < variationCount ? variations[variation].name : std::string_view{};
}
constexpr std::string_view denominationLabel(std::uint32_t denomination) {
    return denomination < denominationCount ? denominations[denomination].panelLabel : std::string_view{};
}

constexpr std::uint32_t centsPerCoin(std::uint32_t denomination) {
    return denomination < denominationCount ? denominations[denomination].centsPerCoin : 0;
}

// The number of a machine's record: bit 0 progressive, bit 1 double-up,
// bits 2..4 variation, bits 5..7 denomination.
constexpr std::uint32_t machineIndex(std::uint32_t progressive, std::uint32_t doubleUp, std::uint32_t variation,
                                     std::uint32_t denomination) {
    return (progressive != 0 ? 1u : 0u) + (doubleUp != 0 ? 2u : 0u) + (variation & 7u) * 4u +
           (denomination & 7u) * 32u;
}

}  // namespace zarvik
