// printf-style formatting into a std::string, for the panels' fixed formats.
#pragma once

#include <cstdio>
#include <string>

namespace zarvik {

template <typename... Args>
std::string formatText(const char* format, Args... args) {
    char buffer[128];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n) < sizeof buffer ? n : sizeof buffer - 1);
}

}  // namespace zarvik
