// Fuzzes the help file's bounds on bytes in memory: a text is taken exactly when it is within
// them, measured here the plain way, and the same bytes read from a file are judged the same.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/help_text.h"

namespace {

using namespace zarvik::platform;

// Judges each input twice, by the help reader's own check and by slow, simple measurements of
// size, longest unbroken run and table depth, and demands the same verdict. The bytes then go
// through a scratch file, whose reading must give the same problem and, if taken, the same text. A
// failed check prints its reason and aborts, which is how the fuzzer learns of a failing input.
void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "help_fuzzer: %s\n", what);
        std::abort();
    }
}

std::size_t longestRun(std::string_view text) {
    std::size_t longest = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // The end of the text closes a run like a blank does; testing it first keeps text[i] in
        // range.
        if (i == text.size() || text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r') {
            longest = std::max(longest, i - start);
            start = i + 1;
        }
    }
    return longest;
}

// Tables opened and not yet closed, at their most, counted on a lower-case copy.
std::size_t deepestTables(std::string_view input) {
    std::string text(input);
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A letter after the name makes another tag: "<tables" is not counted, "<table>" is.
    const auto tagAt = [&](std::size_t at, std::string_view tag) {
        return text.compare(at, tag.size(), tag) == 0 &&
               (at + tag.size() == text.size() || !std::isalpha(static_cast<unsigned char>(text[at + tag.size()])));
    };
    std::size_t open = 0;
    std::size_t deepest = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (tagAt(at, "<table")) deepest = std::max(deepest, ++open);
        // A stray closing tag is ignored, since open is unsigned and would wrap below zero.
        if (tagAt(at, "</table") && open > 0) --open;
    }
    return deepest;
}

// The process id keeps fuzzers running side by side off each other's file.
const std::string& scratchFile() {
    static const std::string name = "help-fuzz-" + std::to_string(getpid()) + ".hlp";
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const HelpProblem problem = checkHelpText(input);
    const bool within = input.size() <= helpMostBytes && longestRun(input) <= helpLongestRun &&
                        deepestTables(input) <= helpDeepestTables;
    check((problem == HelpProblem::None) == within, "a text was judged against its bounds wrongly");
    // Size outranks the other bounds when several are broken.
    if (input.size() > helpMostBytes) check(problem == HelpProblem::TooLarge, "a text too large was not called so");
    check(!helpProblemText(problem, "zarvik.hlp").empty() || problem == HelpProblem::None, "a refusal says nothing");

    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the read below.
    std::ofstream(scratchFile(), std::ios::binary | std::ios::trunc).write(input.data(), static_cast<std::streamsize>(size));
    const HelpFileRead read = readHelpFile(scratchFile());
    check(read.problem == problem, "the file was judged otherwise than its bytes");
    check(problem != HelpProblem::None || read.text == input, "the file taken is not its bytes");
    return 0;
}
