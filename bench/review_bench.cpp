// The trainer's windows on the game's side, on the recording platform: the session review
// opened on a 1,000-game session and switched to a record of 10,000 mistakes (at most 200 ms
// together with the platform's filling of the table, in views_bench), a practice deal from
// Return to its analysis drawn (at most 50 ms), and the chart window filled (at most 2 s).
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

#include "bench/sample_record.h"
#include "bench/temp_game_folder.h"
#include "engine/machines.h"
#include "engine/program_state.h"
#include "platform/platform.h"
#include "platform/recording/recording_platform.h"
#include "presentation/buttons.h"
#include "presentation/graphics_resources.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "trainer/at_table/trainer_menu.h"
#include "trainer/chart/chart_window.h"
#include "trainer/practice/practice_window.h"
#include "trainer/review/review_window.h"
#include "trainer/session/mistake_line.h"
#include "trainer/session/mistake_record.h"

namespace {

using namespace zarvik;
using Clock = std::chrono::steady_clock;

constexpr int sessionGames = 1000;
constexpr int recordedMistakes = 10000;

// Random but valid entries of the variations' decks, as the record would hold them.
void writeRecord(const std::filesystem::path& path) {
    std::ofstream(path, std::ios::binary) << bench::sampleRecord(recordedMistakes);
}

// The game in a scratch folder with a record of 10,000 mistakes and 1,000 games played.
class PlayedTable {
public:
    PlayedTable() : folder_(ZARVIK_GAME_DIR) {
        std::filesystem::current_path(folder_.path());
        setenv("XDG_CONFIG_HOME", folder_.config().c_str(), 1);
        std::ofstream(folder_.config() / "zarvik.ini") << "[Stats]\nWealth=1000000000\n[Prefs]\nSound=0\n";
        writeRecord(folder_.path() / std::string(trainer::mistakeRecordFileName));
        start();
    }
    ~PlayedTable() { platform::install(platform::Platform{}); }

    void start() {
        resetProgramState();
        graphics = GraphicsResources{};
        buttonHandles = {};
        platform::install(recorder.platform());
        runProgram();
    }
    void playGames(int games) {
        for (int g = 0; g < games; ++g) {
            press(DealButton);
            press(DealButton);
            if (state.table.gameState == DoubleOffer) press(BetButton);
            recorder.clearLog();
        }
    }
    void press(ButtonId button) { recorder.deliver(platform::Event::buttonCommand(recorder.button(button + 1))); }
    void command(int id) { recorder.deliver(platform::Event::menuCommand(id)); }

    platform::RecordingPlatform recorder;

private:
    bench::TempGameFolder folder_;
};

// Trainer, Session report... on the 1,000-game session: figures, picture and mistakes table.
void BM_ReviewOpensOnTheSession(benchmark::State& state) {
    PlayedTable table;
    table.playGames(sessionGames);
    table.command(SessionReportCommand);  // the games' analyses are settled once, at the first opening
    table.recorder.toolWindow(trainer::reviewTitle)->events->closeAsked();
    std::size_t rows = 0;
    for (auto _ : state) {
        table.command(SessionReportCommand);
        auto* review = table.recorder.toolWindow(trainer::reviewTitle);
        rows = review->tables.at(trainer::ReviewWindow::MistakesTable).first.size();
        review->events->closeAsked();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ReviewOpensOnTheSession)->Unit(benchmark::kMillisecond);

// The review switched to All sessions: the record of 10,000 mistakes read, named, sorted and listed.
void BM_ReviewShowsTheRecord(benchmark::State& state) {
    PlayedTable table;
    table.playGames(sessionGames);
    table.command(SessionReportCommand);
    auto* review = table.recorder.toolWindow(trainer::reviewTitle);
    std::size_t rows = 0;
    for (auto _ : state) {
        review->events->choiceMade(trainer::ReviewWindow::ViewChoice, trainer::ReviewWindow::AllSessions);
        rows = review->tables.at(trainer::ReviewWindow::MistakesTable).first.size();
        state.PauseTiming();
        review->events->choiceMade(trainer::ReviewWindow::ViewChoice, trainer::ReviewWindow::ThisSession);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ReviewShowsTheRecord)->Unit(benchmark::kMillisecond);

// Return twice in the drill on this machine: the answer checked and drawn, then the next deal
// dealt, analysed and drawn.
void BM_PracticeDealAfterReturn(benchmark::State& state) {
    PlayedTable table;
    table.command(PractiseCommand);
    auto* practice = table.recorder.toolWindow(trainer::practiceTitle);
    practice->events->choiceMade(trainer::PracticeWindow::SourceChoice, 1);
    for (auto _ : state) {
        practice->events->keyPressed(platform::Key::Return);
        practice->events->keyPressed(platform::Key::Return);
    }
}
BENCHMARK(BM_PracticeDealAfterReturn)->Unit(benchmark::kMillisecond);

// Trainer, Strategy chart... on a fresh start: from the command to the chart drawn, the chart
// worked out on its own threads as the game's background work is.
void BM_ChartWindowFilled(benchmark::State& state) {
    PlayedTable table;
    for (auto _ : state) {
        state.PauseTiming();
        table.start();  // a new session: no chart made yet
        table.recorder.deferBackgroundWork = true;
        state.ResumeTiming();
        table.command(StrategyChartCommand);
        table.recorder.runBackgroundTasks();
        const platform::RecordedView* chart =
            table.recorder.canvasOf(trainer::chartTitle, trainer::ChartWindow::ChartCanvas);
        if (chart == nullptr || chart->textContent().find("Return with perfect play") == std::string::npos) {
            state.SkipWithError("the chart was not drawn");
            break;
        }
        state.PauseTiming();
        table.recorder.toolWindow(trainer::chartTitle)->events->closeAsked();
        table.recorder.deferBackgroundWork = false;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChartWindowFilled)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
