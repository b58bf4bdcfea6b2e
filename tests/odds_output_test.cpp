// zarvik-odds and its output: a write that fails (a full disk, /dev/full) ends with one line
// on standard error and a non-zero status; a reader that goes away (| head) ends it quietly;
// a meter is taken exactly while the Royal flush it adds to still fits its 32 bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/odds_tool.h"

namespace zarvik {
namespace {

using test::readAll;
using test::ToolRun;

// Runs the tool under bash with standard output sent to `sink`, a redirection or a pipe.
ToolRun runInto(const std::string& args, const std::string& sink) {
    std::ofstream("run.sh") << "'" << ZARVIK_ODDS_EXE << "' " << args << " 2>err.txt " << sink
                            << "\necho ${PIPESTATUS[0]} >status.txt\n";
    EXPECT_EQ(std::system("bash run.sh"), 0) << args << " " << sink;
    return ToolRun{std::atoi(readAll("status.txt").c_str()), {}, readAll("err.txt")};
}

TEST(OddsOutput, AFailedWriteSaysSoOnOneLineAndFails) {
    for (const char* args : {"strategy 0", "bankroll 0 --tsv", "strategy 0 --tier advanced --exceptions 1000 --patterns"}) {
        const ToolRun run = runInto(args, ">/dev/full");
        EXPECT_EQ(run.status, 1) << args;
        EXPECT_TRUE(run.err.starts_with("zarvik-odds: cannot write the output")) << args << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args << ": " << run.err;
    }
}

TEST(OddsOutput, AClosedPipeEndsItQuietly) {
    const ToolRun run = runInto("strategy 0 --tier advanced --exceptions 1000 --patterns", "| head -c 100 >/dev/null");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

TEST(OddsOutput, TheLargestMeterThatFitsTheRoyalIsTaken) {
    // 4000 coins for a five-coin Royal flush of Jacks or better; at four coins the meter is not paid.
    for (const char* args : {"return 0 --meter 4294963295", "return 0 --coins 4 --meter 4294967295"}) {
        const ToolRun run = test::runOddsTool(args);
        EXPECT_EQ(run.status, 0) << args << ": " << run.err;
        EXPECT_NE(run.out.find("Royal flush"), std::string::npos) << args << ": " << run.out;
    }
}

}  // namespace
}  // namespace zarvik
