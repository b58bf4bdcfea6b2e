// printf's forms of numbers and words, into a string, for the printed outputs.
#pragma once

#include <cstdio>
#include <string>

namespace zarvik::odds {

template <typename... Args>
std::string printed(const char* format, Args... args) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

}  // namespace zarvik::odds
