// A record of mistakes far beyond its kept size, as one grows while recording is off at
// start-up: 100,000 and 1,000,000 lines. Trainer, Practise... on it, the review switched to
// All sessions, and a game played while All sessions is shown; each from the command to its
// window filled, with the part spent on the table's own thread and the memory it needed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <random>

#include "bench/peak_heap.h"
#include "bench/sample_record.h"
#include "bench/temp_game_folder.h"
#include "engine/machines.h"
#include "engine/program_state.h"
#include "platform/platform.h"
#include "platform/recording/recording_platform.h"
#include "presentation/buttons.h"
#include "presentation/graphics_resources.h"
#include "shell/main_window.h"
#include "trainer/at_table/trainer_menu.h"
#include "trainer/practice/practice_window.h"
#include "trainer/review/review_window.h"
#include "trainer/session/mistake_line.h"
#include "trainer/session/mistake_record.h"

namespace {

using namespace zarvik;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The record's bytes, made once for each length and kept for the program's run.
const std::string& recordBytes(std::int64_t lines) {
    static std::map<std::int64_t, std::string> made;
    std::string& bytes = made[lines];
    if (bytes.empty()) bytes = bench::sampleRecord(static_cast<std::size_t>(lines));
    return bytes;
}

// The game in a scratch folder with a record of `lines` mistakes, recording off at start-up
// so that no trim runs; the trainer's background work waits until it is run.
class LargeRecordTable {
public:
    explicit LargeRecordTable(std::int64_t lines) : folder_(ZARVIK_GAME_DIR) {
        fs::current_path(folder_.path());
        setenv("XDG_CONFIG_HOME", folder_.config().c_str(), 1);
        std::ofstream(folder_.config() / "zarvik.ini") << "[Stats]\nWealth=1000000000\n[Prefs]\nSound=0\n";
        std::ofstream(folder_.path() / std::string(trainer::mistakeRecordFileName), std::ios::binary)
            << recordBytes(lines);
        resetProgramState();
        graphics = GraphicsResources{};
        buttonHandles = {};
        platform::install(recorder.platform());
        runProgram();
        recorder.deferBackgroundWork = true;
    }
    ~LargeRecordTable() {
        recorder.runBackgroundTasks();
        platform::install(platform::Platform{});
    }

    void press(ButtonId button) { recorder.deliver(platform::Event::buttonCommand(recorder.button(button + 1))); }
    void command(int id) { recorder.deliver(platform::Event::menuCommand(id)); }
    void playKeptWhole() {
        press(DealButton);
        press(DealButton);
        if (state.table.gameState == DoubleOffer) press(BetButton);
    }
    // The lines appended to the record since it was written.
    std::size_t linesRecorded(std::int64_t lines) const {
        std::ifstream in(folder_.path() / std::string(trainer::mistakeRecordFileName), std::ios::binary);
        in.seekg(static_cast<std::streamoff>(recordBytes(lines).size()));
        const std::string added{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return static_cast<std::size_t>(std::count(added.begin(), added.end(), '\n'));
    }
    std::size_t reviewRows() {
        auto* review = recorder.toolWindow(trainer::reviewTitle);
        if (review == nullptr) return 0;
        const auto found = review->tables.find(trainer::ReviewWindow::MistakesTable);
        return found == review->tables.end() ? 0 : found->second.first.size();
    }

    platform::RecordingPlatform recorder;

private:
    bench::TempGameFolder folder_;
};

// The time of one step on the table's thread, then of the background work it left.
struct Split {
    double tableMs = 0;
    double totalMs = 0;
};

template <typename Step>
Split timed(LargeRecordTable& table, Step step) {
    const auto start = Clock::now();
    step();
    const auto onTable = Clock::now();
    table.recorder.runBackgroundTasks();
    const auto end = Clock::now();
    return {std::chrono::duration<double, std::milli>(onTable - start).count(),
            std::chrono::duration<double, std::milli>(end - start).count()};
}

void report(benchmark::State& state, const Split& split, const bench::HeapPeak& peak) {
    state.SetIterationTime(split.totalMs / 1000);
    state.counters["table_ms"] = split.tableMs;
    state.counters["peak_MB"] = peak.megabytes();
}

// Trainer, Practise...: the drill of the player's own mistakes, from the command to its first deal drawn.
void BM_PractiseOnALargeRecord(benchmark::State& state) {
    LargeRecordTable table(state.range(0));
    for (auto _ : state) {
        const bench::HeapPeak peak;
        const Split split = timed(table, [&] { table.command(PractiseCommand); });
        report(state, split, peak);
        auto* practice = table.recorder.toolWindow(trainer::practiceTitle);
        if (practice == nullptr) {
            state.SkipWithError("the drill did not open");
            break;
        }
        practice->events->closeAsked();
    }
}
BENCHMARK(BM_PractiseOnALargeRecord)->Arg(100'000)->Arg(1'000'000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Session report..., then All sessions: from the choice to the table filled with the record's mistakes.
void BM_AllSessionsOfALargeRecord(benchmark::State& state) {
    LargeRecordTable table(state.range(0));
    table.command(SessionReportCommand);
    table.recorder.runBackgroundTasks();
    auto* review = table.recorder.toolWindow(trainer::reviewTitle);
    std::size_t rows = 0;
    for (auto _ : state) {
        const bench::HeapPeak peak;
        const Split split = timed(table, [&] {
            review->events->choiceMade(trainer::ReviewWindow::ViewChoice, trainer::ReviewWindow::AllSessions);
        });
        report(state, split, peak);
        rows = table.reviewRows();
        review->events->choiceMade(trainer::ReviewWindow::ViewChoice, trainer::ReviewWindow::ThisSession);
        table.recorder.runBackgroundTasks();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_AllSessionsOfALargeRecord)->Arg(100'000)->Arg(1'000'000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// With recording turned on during the session (so no trim ran) and the review on `view`: one
// game kept whole as dealt, most often a mistake, from the deal to the review updated. This
// session's view is the peer: what the record adds to a game is the difference.
void gameWithTheReviewOn(benchmark::State& state, trainer::ReviewWindow::View view) {
    LargeRecordTable table(state.range(0));
    table.command(RecordMistakesCommand);
    table.command(SessionReportCommand);
    table.recorder.runBackgroundTasks();
    auto* review = table.recorder.toolWindow(trainer::reviewTitle);
    review->events->choiceMade(trainer::ReviewWindow::ViewChoice, view);
    table.recorder.runBackgroundTasks();
    double tableMs = 0;
    std::int64_t games = 0;
    for (auto _ : state) {
        const Split split = timed(table, [&] { table.playKeptWhole(); });
        state.SetIterationTime(split.totalMs / 1000);
        tableMs += split.tableMs;
        ++games;
    }
    state.counters["table_ms"] = tableMs / static_cast<double>(games);
    state.counters["recorded"] = static_cast<double>(table.linesRecorded(state.range(0)));
    state.counters["rows"] = static_cast<double>(table.reviewRows());
}

void BM_GameWhileAllSessionsIsShown(benchmark::State& state) {
    gameWithTheReviewOn(state, trainer::ReviewWindow::AllSessions);
}
BENCHMARK(BM_GameWhileAllSessionsIsShown)->Arg(100'000)->Arg(1'000'000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GameWhileThisSessionIsShown(benchmark::State& state) {
    gameWithTheReviewOn(state, trainer::ReviewWindow::ThisSession);
}
BENCHMARK(BM_GameWhileThisSessionIsShown)->Arg(100'000)->Arg(1'000'000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
