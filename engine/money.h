// Money arithmetic that saturates at the largest 32-bit amount instead of wrapping.
#pragma once

#include <cstdint>
#include <limits>

namespace zarvik {

inline constexpr std::uint32_t maxAmount = std::numeric_limits<std::uint32_t>::max();

constexpr std::uint32_t saturatingAdd(std::uint32_t a, std::uint32_t b) {
    return a > maxAmount - b ? maxAmount : a + b;
}

// The product is formed in 64 bits before it is capped.
constexpr std::uint32_t saturatingMultiply(std::uint32_t a, std::uint32_t b) {
    const std::uint64_t product = static_cast<std::uint64_t>(a) * b;
    return product > maxAmount ? maxAmount : static_cast<std::uint32_t>(product);
}

}  // namespace zarvik
