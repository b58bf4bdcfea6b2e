// The bounds of a help file that the viewer lays out: a file past them could freeze the
// table, or exhaust memory, as the layout of one endless line does. Plain C++, so that the
// check is fuzzed without a display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zarvik::platform {

// About twice the help file that comes with the game, and runs without a space or line break
// (where layout cannot wrap) of a few lines' length: the worst text within them
// (bench/help_bench.cpp) lays out in under 100 ms.
inline constexpr std::uint64_t helpMostBytes = 96 * 1024;
inline constexpr std::size_t helpLongestRun = 1024;

// Where a run ends: layout may wrap there.
bool isHelpBreak(char c);

enum class HelpProblem {
    None,
    CannotRead,   // missing, not a regular file, or unreadable
    TooLarge,     // more than helpMostBytes
    RunTooLong,   // a run of more than helpLongestRun bytes without a space or line break
};

struct HelpFileRead {
    HelpProblem problem = HelpProblem::CannotRead;
    std::string text;  // the whole file when there is no problem
};

// The problem of a help text already in memory; None when the viewer may lay it out.
HelpProblem checkHelpText(std::string_view text);
// Reads the file within the bounds: a larger one is refused from its size, unread.
HelpFileRead readHelpFile(const std::filesystem::path& path);
// What the player is told when a help file is refused, naming it as `fileName`.
std::string helpProblemText(HelpProblem problem, std::string_view fileName);

}  // namespace zarvik::platform
