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

// Room above the help file that comes with the game (a test keeps it within), and runs without
// a space or line break (where layout cannot wrap) of a few lines' length: the worst text
// within them (bench/help_bench.cpp) lays out in under 100 ms.
inline constexpr std::uint64_t helpMostBytes = 96 * 1024;
inline constexpr std::size_t helpLongestRun = 1024;
// Tables inside tables: each level multiplies the layout's work (16 deep takes seconds, 32 for
// ever), and two levels filling the bytes are near the 100 ms already.
inline constexpr std::size_t helpDeepestTables = 2;

// Where a run ends: layout may wrap there.
bool isHelpBreak(char c);

// How deep the text nests tables: each "<table" opens one and each "</table" closes one, in
// any case of letters, as the viewer's HTML reader takes them.
std::size_t tableNesting(std::string_view text);

enum class HelpProblem {
    None,
    CannotRead,   // missing, not a regular file, or unreadable
    TooLarge,     // more than helpMostBytes
    RunTooLong,   // a run of more than helpLongestRun bytes without a space or line break
    TablesTooDeep,  // tables nested more than helpDeepestTables deep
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
