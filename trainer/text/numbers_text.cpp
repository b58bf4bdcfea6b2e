// Rounds money to cents and groups digits by three; costs below a cent keep a mark.
#include "trainer/text/numbers_text.h"

#include <cmath>

namespace zarvik::trainer {

namespace {

// Digits in groups of three from the right.
std::string grouped(std::string digits) {
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

}  // namespace

std::string countText(std::uint64_t count) { return grouped(std::to_string(count)); }

std::string moneyText(double cents) {
    const double whole = std::round(std::fabs(cents));
    const auto total = static_cast<std::uint64_t>(whole);
    const std::string sign = cents < 0 && total != 0 ? "-" : "";
    return sign + "$" + grouped(std::to_string(total / 100)) + printed(".%02u", static_cast<unsigned>(total % 100));
}

std::string costText(double cents) {
    if (cents > 0 && cents < 1) return "<$0.01";
    return moneyText(cents);
}

std::string coinsText(double coins) { return printed("%.4f", coins); }

std::string percentText(double fraction) { return printed("%.4f%%", fraction * 100); }

std::string coinsWord(std::uint32_t coins) { return std::to_string(coins) + (coins == 1 ? " coin" : " coins"); }

}  // namespace zarvik::trainer
