// What a number field takes, in words: the message beside a field that holds something else.
#include "platform/number_field_text.h"

#include <cmath>
#include <cstdio>

namespace zarvik::platform {

namespace {

// Thousands separated by commas, and `decimals` after the point, as the field writes it.
std::string written(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
    std::string digits = buffer;
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point), rest = point == std::string::npos ? "" : digits.substr(point);
    for (std::size_t at = whole.size(); at > 3; at -= 3) whole.insert(at - 3, ",");
    return (value < 0 ? "-" : "") + whole + rest;
}

}  // namespace

std::string numberFieldLimits(const NumberField& field) {
    std::string words = "A number from " + written(field.minimum, field.decimals) + " to " + written(field.maximum, field.decimals);
    if (!field.unit.empty()) words += (field.unit == "%" ? "" : " ") + field.unit;
    return words;
}

bool numberFieldTakes(const NumberField& field, double value) {
    const double scaled = value * std::pow(10.0, field.decimals);
    return std::isfinite(value) && value >= field.minimum && value <= field.maximum &&
           std::fabs(scaled - std::round(scaled)) <= 1e-6;
}

}  // namespace zarvik::platform
