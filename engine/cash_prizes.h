// The prizes of the pick-a-number game for a nearly broke player, in cents.
#pragma once

#include <array>
#include <cstdint>

namespace zarvik {

inline constexpr std::array<std::uint32_t, 7> cashPrizes = {500, 1000, 2000, 5000, 10000, 50000, 100000};
// Below this wealth the player may go for more cash.
inline constexpr std::uint32_t cashPrizeLimit = 100;

}  // namespace zarvik
