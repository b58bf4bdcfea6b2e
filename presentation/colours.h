// The fixed colours of the table and its panels.
#pragma once

#include "platform/types.h"

namespace zarvik::colours {

inline constexpr platform::Rgb black{0, 0, 0};
inline constexpr platform::Rgb white{255, 255, 255};
inline constexpr platform::Rgb red{255, 0, 0};
inline constexpr platform::Rgb blue{0, 0, 255};
inline constexpr platform::Rgb yellow{255, 255, 0};
inline constexpr platform::Rgb brightGreen{0, 255, 0};
inline constexpr platform::Rgb tableGreen{0, 127, 0};  // the standard background
inline constexpr platform::Rgb navy{0, 0, 127};        // the casino background

}  // namespace zarvik::colours
