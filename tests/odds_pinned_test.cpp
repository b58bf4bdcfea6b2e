// Outputs of the odds tool and the engine's exact returns, pinned to the bit on 1, 2 and all threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/machines.h"
#include "strategy/game_return.h"
#include "strategy/worker_threads.h"
#include "tests/odds_tool.h"

namespace zarvik::odds {

using namespace strategy;

namespace {

// Repeats stored results and compares them exactly, once for each thread count returned here. One
// test runs the built tool as a process and compares its whole standard output with a stored file;
// the other calls the engine directly and compares doubles by their bits. Both walk a constant
// table in the outer loop and the thread counts in the inner one, so a result that depends on how
// work is split fails even where one thread gives the stored answer. The machine's own count is
// capped at 64 because the tool refuses --threads 65.
std::vector<std::uint32_t> threadCounts() { return {1u, 2u, std::min(hardwareThreads(), 64u)}; }

// Each command with the file holding what the tool printed for it before the engine was
// made faster; the tool must print it again, byte for byte, on every thread count.
struct PinnedOutput {
    // Leaves out --threads, which the test appends for each count; the expected text is therefore
    // the same for every count.
    const char* args;
    // A name inside the directory that the macro ZARVIK_PINNED_OUTPUTS gives.
    const char* file;
};

// The six plain rows cover each variation; the others add one option or a mix of them. The row
// with two coins and a meter of 12345 holds a meter that must not count, since it joins the Royal
// flush at five coins only.
const PinnedOutput pinnedOutputs[] = {
    {"return 0", "return_0.txt"},
    {"return 1", "return_1.txt"},
    {"return 2", "return_2.txt"},
    {"return 3", "return_3.txt"},
    {"return 4", "return_4.txt"},
    {"return 5", "return_5.txt"},
    {"return 0 --coins 1", "return_0_one_coin.txt"},
    {"return 5 --coins 5 --meter 50000", "return_5_meter.txt"},
    {"return 3 --coins 3 --pays 0,0,0,1,3,4,6,9,30,40,60,250,800,2000", "return_3_own_pays.txt"},
    {"return 4 --coins 2 --meter 12345 --pays 0,0,0,1,2,3,4,9,15,25,50,200,800,0", "return_4_own_pays_meter.txt"},
    {"bankroll 1 --tsv --hands 100 --bankroll 200", "bankroll_1_trip.txt"},
    {"strategy 2 --tier beginner", "strategy_2_beginner.txt"},
};

TEST(OddsPinned, TheToolPrintsWhatItAlwaysPrintedOnAnyThreadCount) {
    for (const PinnedOutput& pinned : pinnedOutputs) {
        const std::string path = std::string(ZARVIK_PINNED_OUTPUTS) + "/" + pinned.file;
        const std::string expected = test::readAll(path.c_str());
        // An empty expectation stops the test here, before the tool runs, and names the path that
        // was read.
        ASSERT_FALSE(expected.empty()) << "no pinned output in " << path;
        for (const std::uint32_t threads : threadCounts()) {
            const std::string args = std::string(pinned.args) + " --threads " + std::to_string(threads);
            const test::ToolRun run = test::runOddsTool(args);
            EXPECT_EQ(run.status, 0) << args << ": " << run.err;
            // Only standard output is compared; the error text appears in the message of a failed
            // status.
            EXPECT_EQ(run.out, expected) << args;
        }
    }
}

// The doubles themselves, as the engine gave them before it was made faster.
struct PinnedReturn {
    std::uint32_t variation;
    std::uint32_t coins;
    // Coins on top of the Royal flush pay, counted when coins is 5; zero means no meter.
    std::uint32_t meter;
    // Return per coin bet, not a percentage: 0x1.fdaa2fb3aa049p-1 is about 0.995439, the 99.5439%
    // of variation 0.
    double returnFraction;
    double variance;
    // Probability of ending with each rank, indexed by rank code. A rank the game cannot produce
    // is stored as exactly zero.
    std::array<double, handRankCount> finalRanks;
};

// Hexadecimal literals give each double exactly, so no decimal rounding comes between the stored
// value and the bit comparison.
const PinnedReturn pinnedReturns[] = {
    {0, 5, 0, 0x1.fdaa2fb3aa049p-1, 0x1.383c1d5965b5ep+4, {0x1.17433684ebe31p-1, 0x1.b7785b572a907p-3, 0x1.08c36091b8996p-3, 0x1.30f11e597c144p-4, 0x1.6ff6c2873652cp-7, 0x1.68ec6a31cef7fp-7, 0x1.793b6501cebe9p-7, 0x1.35a9e0e98c1adp-9, 0x1.ca79bdf8a4adap-14, 0x0p+0, 0x0p+0, 0x0p+0, 0x1.9f5ff3974734ap-16, 0x0p+0}},
    {1, 5, 0, 0x1.fb43fb3e04bf4p-1, 0x1.c7997e23de88p+4, {0x1.65e01a804c8abp-1, 0x0p+0, 0x1.a98677fadb64p-4, 0x1.f6d2308ebeceap-4, 0x1.cf2638c76c4a6p-6, 0x1.6e4448e60f731p-6, 0x1.e83d1df9139acp-7, 0x1.0889fc4c5a8b7p-7, 0x1.38c584c19f5p-11, 0x1.7b7eafe3a30fcp-14, 0x1.353346fd596f5p-14, 0x0p+0, 0x1.54838b945c805p-16, 0x0p+0}},
    {2, 5, 0, 0x1.028f654e02cb4p+0, 0x1.0cfec94c1d476p+5, {0x1.1da9b83413bb3p-1, 0x1.1f51cc3a629d2p-3, 0x1.c5804e9d727eap-4, 0x1.11c08b43c0bb2p-3, 0x1.1081bd0d1688fp-6, 0x1.020cd4ea49cefp-6, 0x1.008ee97e26c8p-6, 0x1.17e4a31b72868p-7, 0x1.2d7b8d311f34cp-11, 0x1.871455b3ed6c7p-14, 0x1.c5a696cdd8784p-14, 0x0p+0, 0x1.b27af562ed895p-16, 0x0p+0}},
    {3, 5, 0, 0x1.fb39cd8209a9cp-1, 0x1.6cb5592d0ae31p+5, {0x1.fc243a83b9f7ap-2, 0x0p+0, 0x0p+0, 0x1.239b91ac7f02ap-2, 0x1.0ec85ac4724e6p-4, 0x1.db7ef59b9e85bp-6, 0x1.b406476d8ae5fp-6, 0x1.4d279ddf5491ep-4, 0x1.e6e8ece2adb02p-8, 0x1.68f1c91454185p-8, 0x1.6f14ba2cd1aa8p-9, 0x1.38b61c9cfea09p-13, 0x1.4c0a88a6caab4p-16, 0x1.034e2b68bfb1p-17}},
    {4, 5, 0, 0x1.01f35be084685p+0, 0x1.9d5a987578315p+4, {0x1.17f62f04aa687p-1, 0x0p+0, 0x0p+0, 0x1.235f98becbe3ap-2, 0x1.cf33c02840223p-5, 0x1.10015ab0ea006p-6, 0x1.5bd17521cf73bp-6, 0x1.09fc9a2df8a7ep-4, 0x1.0e001617ce26cp-8, 0x1.a3a400a5c1f07p-9, 0x1.d6c5004ce9645p-10, 0x1.ab32527f7e58fp-13, 0x1.7281797c1246fp-16, 0x0p+0}},
    {5, 5, 0, 0x1.fb972536158c2p-1, 0x1.380662f3471e8p+4, {0x1.02ce8f7d018eep-1, 0x1.045a497249a92p-2, 0x1.0834a44aa54d4p-3, 0x1.30308905e13dcp-4, 0x1.94ec0ff944e9dp-7, 0x1.5d1c4b285b92ep-7, 0x1.78bf05a053afp-7, 0x1.351c2ae36843fp-9, 0x1.af44bfacf6098p-14, 0x0p+0, 0x0p+0, 0x0p+0, 0x1.aee145c07529ep-16, 0x0p+0}},
    {0, 1, 0, 0x1.f7ac0eb7c2bc5p-1, 0x1.3b50ca0aa729dp+2, {0x1.176b85b967e0ep-1, 0x1.b614cdba20b9ep-3, 0x1.082a74b00189bp-3, 0x1.309b574afbf6p-4, 0x1.691039918e19dp-7, 0x1.88c8787b1055cp-7, 0x1.78eb430cf6236p-7, 0x1.35c1660c6bfep-9, 0x1.bc380530e2419p-14, 0x0p+0, 0x0p+0, 0x0p+0, 0x1.45e409e50aa51p-16, 0x0p+0}},
    {5, 5, 50000, 0x1.542904f7b40bep+0, 0x1.05b3167255c68p+12, {0x1.05c2716da6ddfp-1, 0x1.06556c1816795p-2, 0x1.058c681aab42dp-3, 0x1.2a8ea01c63751p-4, 0x1.4b704e8e00182p-7, 0x1.09533bf501b43p-7, 0x1.73028e9ae1d36p-7, 0x1.2eb4c6b55cfa7p-9, 0x1.6d2bb5f5d83eap-14, 0x0p+0, 0x0p+0, 0x0p+0, 0x1.2cfcce82f419cp-15, 0x0p+0}},
    {2, 3, 0, 0x1.fee38fc4c2316p-1, 0x1.b10e47d3af932p+3, {0x1.1ad1e4928347cp-1, 0x1.28ed18560f546p-3, 0x1.c6c799bd49fccp-4, 0x1.13536a4ed7a15p-3, 0x1.0b77c3969321ap-6, 0x1.02717a4526507p-6, 0x1.017d1eb4c180ep-6, 0x1.193adeb1cc7b4p-7, 0x1.29bdd9ecb4982p-11, 0x1.885d0c9894f13p-14, 0x1.7a1be9c7cb8bep-14, 0x0p+0, 0x1.32f79040caa3p-16, 0x0p+0}},
};

// Copies the representation so that a difference in the last bit counts. Comparing the doubles
// with == would take 0.0 and -0.0 as equal and a NaN as different from itself.
std::uint64_t bitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(OddsPinned, ReturnsKeepEveryBitOnAnyThreadCount) {
    for (const PinnedReturn& pinned : pinnedReturns) {
        for (const std::uint32_t threads : threadCounts()) {
            // A new pool and new tables for each count: both the preparation and the return run on
            // this many threads, so a difference in either step shows.
            WorkerPool pool(threads);
            const PreparedGame game(pinned.variation, pool);
            const GameReturn result =
                computeReturn(game, payAmounts(pinned.variation, pinned.coins, pinned.meter), pinned.coins, pool);
            const std::string what = "variation " + std::to_string(pinned.variation) + ", " + std::to_string(pinned.coins) +
                                     " coins, meter " + std::to_string(pinned.meter) + ", " + std::to_string(threads) +
                                     " threads";
            EXPECT_EQ(bitsOf(result.returnFraction), bitsOf(pinned.returnFraction)) << what << ": " << result.returnFraction;
            EXPECT_EQ(bitsOf(result.variance), bitsOf(pinned.variance)) << what << ": " << result.variance;
            // Ranks are compared one by one so that a failure names the rank, even when the return
            // itself still agrees.
            for (std::uint32_t r = 0; r < handRankCount; ++r) {
                EXPECT_EQ(bitsOf(result.finalRanks[r]), bitsOf(pinned.finalRanks[r])) << what << ", rank " << r;
            }
        }
    }
}

}  // namespace

}  // namespace zarvik::odds
