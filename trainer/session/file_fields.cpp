// The fields of the trainer's tab-separated files, written and read in one form only.
#include "trainer/session/file_fields.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zarvik::trainer {

namespace {

constexpr int amountDecimals = 6;
// Enough for the largest finite double written out in full with its decimals.
constexpr std::size_t amountTextCapacity = std::numeric_limits<double>::max_exponent10 + 1 + 1 + amountDecimals + 8;

// Refusing signs, spaces and empty text here matters because from_chars alone would accept a minus
// sign for a double and stop quietly at trailing text.
bool isDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

// There must be at least one piece, as back() is used. Empty pieces are allowed: "a,,b" split at
// commas into three gives "a", "" and "b". The pieces point into the text, so it must outlive
// them, and after false some may already be filled.
bool splitExactly(std::string_view text, char separator, std::span<std::string_view> pieces) {
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) return false;
        pieces[i] = text.substr(start, end - start);
        start = end + 1;
    }
    pieces.back() = text.substr(start);
    return pieces.back().find(separator) == std::string_view::npos;
}

std::optional<std::uint64_t> parseCount(std::string_view text, std::uint64_t largest) {
    // "0" passes, but "007" does not.
    if (!isDigits(text) || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for 64 bits shows up as an error from from_chars, not as a wrapped value.
    if (error != std::errc{} || end != text.data() + text.size() || value > largest) return std::nullopt;
    return value;
}

std::string amountText(double amount) {
    // The capacity covers every finite double, so the conversion's error code is not looked at.
    // to_chars writes no terminator, hence the string is built from the end pointer.
    char buffer[amountTextCapacity];
    // +0.0 turns a negative zero into a plain one, which the reader accepts.
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, amount + 0.0, std::chars_format::fixed, amountDecimals);
    return std::string(buffer, written.ptr);
}

std::optional<double> parseAmount(std::string_view text) {
    // Splits at the first point, so a second one fails the digit check on the decimals, and
    // ".500000" fails on its empty whole part.
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos || !isDigits(text.substr(0, point)) ||
        text.size() - point - 1 != static_cast<std::size_t>(amountDecimals) || !isDigits(text.substr(point + 1))) {
        return std::nullopt;
    }
    double amount = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount, std::chars_format::fixed);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(amount)) return std::nullopt;
    // Writing the number back catches what the digit checks let through: "007.000000" comes back
    // as "7.000000", and 9007199254740993.000000 comes back ending in 2.
    if (amountText(amount) != text) return std::nullopt;
    return amount;
}

}  // namespace zarvik::trainer
