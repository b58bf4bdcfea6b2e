// The game's own linear congruential random number generator.
#pragma once

#include <cstdint>

namespace zarvik {

inline constexpr std::uint32_t randomMultiplier = 0xA15A4E35u;

// Advances `rngSeed` one step and returns the new seed mod n (n >= 1).
constexpr std::uint32_t nextRandom(std::uint32_t& rngSeed, std::uint32_t n) {
    rngSeed = rngSeed * randomMultiplier + 1u;
    return rngSeed % n;
}

}  // namespace zarvik
