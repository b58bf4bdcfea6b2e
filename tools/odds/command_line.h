// The zarvik-odds commands: argument checking, the analyses and their printed form.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace zarvik::odds {

inline constexpr int exitBadArguments = 2;

// `args` excludes the program name. Returns the exit status; bad input gets one line on `err`.
int runCommandLine(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace zarvik::odds
