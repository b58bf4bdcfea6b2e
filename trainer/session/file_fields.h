// The fields of the trainer's tab-separated files: each written one way, and read only when
// it is exactly in that form, so that any other text is a damaged line.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zarvik::trainer {

inline constexpr char fieldSeparator = '\t';

// Splits `text` at every `separator` into exactly the pieces asked for; false for more or fewer.
bool splitExactly(std::string_view text, char separator, std::span<std::string_view> pieces);

// A count as the files write it: decimal digits only, no leading zero, at most `largest`.
std::optional<std::uint64_t> parseCount(std::string_view text, std::uint64_t largest);

// A non-negative finite amount with six decimals, "12.345678"; -0 is written as 0.
std::string amountText(double amount);
// Exactly as amountText writes it: digits, a point, six decimals, no leading zero, and no
// digits beyond what the number holds.
std::optional<double> parseAmount(std::string_view text);

}  // namespace zarvik::trainer
