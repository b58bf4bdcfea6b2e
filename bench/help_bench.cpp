// The help viewer laying out whole files: the game's own help, the worst files its bounds
// accept (the most bytes, in runs as long as allowed without a space to wrap at, or in tables
// nested as deep as allowed), and two refused at once: 300 MB, and one 8 MB line.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/help_text.h"
#include "platform/qt/bench/help_driver.h"

namespace {

namespace fs = std::filesystem;
using zarvik::platform::bench::HelpDriver;

std::unique_ptr<HelpDriver> driver;
fs::path folder;

std::string worstAccepted() {
    const std::string line = std::string(zarvik::platform::helpLongestRun, 'w') + "\n";
    std::string text = "<html><body><a name=\"context-1\"></a>\n";
    while (text.size() + line.size() + 15 <= zarvik::platform::helpMostBytes) text += line;
    return text + "</body></html>\n";
}

// Tables inside tables as deep as the bounds allow, repeated to fill the bytes: layout nests
// a frame for each level.
std::string nestedTables() {
    std::string open;
    std::string close;
    for (std::size_t i = 0; i < zarvik::platform::helpDeepestTables; ++i) {
        open += "<table border=\"1\"><tr><td>w ";
        close += "</td></tr></table>\n";
    }
    std::string text = "<html><body><a name=\"context-1\"></a>\n";
    while (text.size() + open.size() + close.size() + 15 <= zarvik::platform::helpMostBytes) text += open + close;
    return text + "</body></html>\n";
}

void run(benchmark::State& state, const fs::path& file, bool accepted) {
    for (auto _ : state) {
        if (driver->openAndLayOut(file.string()) != accepted) state.SkipWithError("the file was not taken as expected");
    }
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char pattern[] = "/tmp/zarvik-help-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 1;
    folder = pattern;
    std::ofstream(folder / "worst.hlp") << worstAccepted();
    std::ofstream(folder / "nested.hlp") << nestedTables();
    std::ofstream(folder / "line.hlp") << std::string(8 << 20, 'w');
    std::ofstream(folder / "huge.hlp").close();
    fs::resize_file(folder / "huge.hlp", std::uintmax_t{300} << 20);
    driver = std::make_unique<HelpDriver>();
    benchmark::RegisterBenchmark("BM_HelpLaidOut_GameHelp", [](benchmark::State& s) { run(s, ZARVIK_HELP_FILE, true); });
    benchmark::RegisterBenchmark("BM_HelpLaidOut_WorstAccepted", [](benchmark::State& s) { run(s, folder / "worst.hlp", true); });
    benchmark::RegisterBenchmark("BM_HelpLaidOut_NestedTables", [](benchmark::State& s) { run(s, folder / "nested.hlp", true); });
    benchmark::RegisterBenchmark("BM_HelpRefused_300MB", [](benchmark::State& s) { run(s, folder / "huge.hlp", false); });
    benchmark::RegisterBenchmark("BM_HelpRefused_8MBLine", [](benchmark::State& s) { run(s, folder / "line.hlp", false); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    driver.reset();
    fs::remove_all(folder);
    return 0;
}
