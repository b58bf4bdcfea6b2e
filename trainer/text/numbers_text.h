// How the trainer writes numbers: money with thousands separators, coins, percentages, counts.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace zarvik::trainer {

// printf-style formatting into a string of whatever length the result needs.
template <typename... Args>
std::string printed(const char* format, Args... args) {
    const int length = std::snprintf(nullptr, 0, format, args...);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string countText(std::uint64_t count);  // "12,345"
std::string moneyText(double cents);         // "$1,234.56", "-$0.25"
// A cost: as money, but one above nothing and below a cent is "<$0.01".
std::string costText(double cents);
std::string coinsText(double coins);     // "0.4737"
std::string percentText(double fraction);  // "99.5432%"
// "1 coin", "5 coins"
std::string coinsWord(std::uint32_t coins);

}  // namespace zarvik::trainer
