// Fuzzes the help file's bounds on bytes in memory: a text is taken exactly when it is within
// them, measured here the plain way, and the same bytes read from a file are judged the same.
#include <unistd.h>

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
        if (i == text.size() || text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r') {
            longest = std::max(longest, i - start);
            start = i + 1;
        }
    }
    return longest;
}

const std::string& scratchFile() {
    static const std::string name = "help-fuzz-" + std::to_string(getpid()) + ".hlp";
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const HelpProblem problem = checkHelpText(input);
    const bool within = input.size() <= helpMostBytes && longestRun(input) <= helpLongestRun;
    check((problem == HelpProblem::None) == within, "a text was judged against its bounds wrongly");
    if (input.size() > helpMostBytes) check(problem == HelpProblem::TooLarge, "a text too large was not called so");
    check(!helpProblemText(problem, "zarvik.hlp").empty() || problem == HelpProblem::None, "a refusal says nothing");

    std::ofstream(scratchFile(), std::ios::binary | std::ios::trunc).write(input.data(), static_cast<std::streamsize>(size));
    const HelpFileRead read = readHelpFile(scratchFile());
    check(read.problem == problem, "the file was judged otherwise than its bytes");
    check(problem != HelpProblem::None || read.text == input, "the file taken is not its bytes");
    return 0;
}
