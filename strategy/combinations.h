// Binomial coefficients and the colex rank that numbers every k-card subset of a deck.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/cards.h"

namespace zarvik::strategy {

inline constexpr std::uint32_t maxSubsetSize = handSize;

namespace detail {
constexpr auto buildBinomials() {
    std::array<std::array<std::uint64_t, maxSubsetSize + 1>, maxDeckSize + 1> table{};
    for (std::uint32_t n = 0; n <= maxDeckSize; ++n) {
        table[n][0] = 1;
        for (std::uint32_t k = 1; k <= maxSubsetSize && k <= n; ++k) {
            table[n][k] = table[n - 1][k - 1] + (k <= n - 1 ? table[n - 1][k] : 0);
        }
    }
    return table;
}
inline constexpr auto binomials = buildBinomials();
}  // namespace detail

// C(n, k) for n up to a full deck and k up to a hand; 0 when k > n.
constexpr std::uint64_t choose(std::uint32_t n, std::uint32_t k) { return detail::binomials[n][k]; }

// The colex rank of a subset given in ascending card order: sum of C(card_i, i + 1).
// Subsets of one size from a deck of n cards get the numbers 0 .. C(n, k) - 1.
constexpr std::uint32_t subsetIndex(std::span<const CardCode> ascending) {
    std::uint64_t index = 0;
    for (std::size_t i = 0; i < ascending.size(); ++i) index += choose(ascending[i], static_cast<std::uint32_t>(i + 1));
    return static_cast<std::uint32_t>(index);
}

// The subset of ascending.size() cards with the given colex rank: the inverse of subsetIndex.
constexpr void subsetAt(std::uint32_t index, std::span<CardCode> ascending) {
    std::uint64_t rest = index;
    for (std::size_t i = ascending.size(); i-- > 0;) {
        CardCode card = static_cast<CardCode>(i);
        while (choose(card + 1, static_cast<std::uint32_t>(i + 1)) <= rest) ++card;
        rest -= choose(card, static_cast<std::uint32_t>(i + 1));
        ascending[i] = card;
    }
}

// Steps a k-subset of 0..deckSize-1 to the next one in colex order; false after the last.
constexpr bool nextSubset(std::span<CardCode> ascending, std::uint32_t deckSize) {
    const std::size_t k = ascending.size();
    for (std::size_t i = 0; i < k; ++i) {
        const CardCode limit = i + 1 < k ? ascending[i + 1] : deckSize;
        if (ascending[i] + 1 < limit) {
            ++ascending[i];
            for (std::size_t j = 0; j < i; ++j) ascending[j] = static_cast<CardCode>(j);
            return true;
        }
    }
    return false;
}

}  // namespace zarvik::strategy
