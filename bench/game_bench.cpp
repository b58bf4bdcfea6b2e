// Drawing and play measured on the real platform: the panel and the whole table drawn on
// the Qt surface, the expose that puts them on screen, and a standard game played through
// the window, each against the frame of a 60 Hz display or the recording platform.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "bench/temp_game_folder.h"
#include "engine/evaluator.h"
#include "engine/program_state.h"
#include "platform/platform.h"
#include "platform/qt/bench/window_driver.h"
#include "platform/qt/qt_platform.h"
#include "platform/recording/recording_platform.h"
#include "play/play_control.h"
#include "presentation/card_row.h"
#include "presentation/graphics_resources.h"
#include "presentation/panel.h"
#include "shell/main_window.h"

namespace {

using namespace zarvik;
using Clock = std::chrono::steady_clock;
namespace driver = platform::bench;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr std::uint32_t kGameSeed = 20240601;
constexpr std::uint32_t kPlentyOfCents = 100'000'000;
// Points inside the cards of slots 0 and 1 of the standard card row.
constexpr int kSlot0X = 60, kSlot1X = 190, kStandardCardY = 160;

platform::Platform qtPlatform;

// Adds the mean time per iteration as a fraction of one 60 Hz frame.
void reportFrameFraction(benchmark::State& state, Clock::duration spent) {
    const double seconds = std::chrono::duration<double>(spent).count();
    state.counters["of_60Hz_frame"] =
        benchmark::Counter(seconds / kFrameSeconds, benchmark::Counter::kAvgIterations);
}

// Options of the measured table, the same on every platform: no sound, so nothing blocks.
void prepareTable(bool casino) {
    TableState& t = state.table;
    t.casinoMode = casino;
    t.soundOn = 0;
    t.flipSounds = 0;
    t.doubleUp = 1;
    t.betSize = 4;
    t.variation = 0;
    t.denomination = 0;
    t.cardBack = 0;
    t.gameState = Idle;
    t.wealth = kPlentyOfCents;
    t.rngSeed = kGameSeed;
    configureVariation(t.variation, state.deck, t.minPairRank);
    applyPresentationColours();
}

// The surface alone: with the window hidden nothing is put on screen, not even a caption.
void prepareSurface(bool casino) {
    platform::current().window->showMainWindow(false);
    prepareTable(casino);
}

// On the real window a change of presentation shows the other buttons, which hides and
// shows the window: it is exposed again before anything is measured.
void prepareWindow(benchmark::State& bench, bool casino) {
    prepareTable(casino);
    showModeButtons();
    if (!driver::waitUntilExposed()) bench.SkipWithError("the main window was not exposed");
}

// The recording platform in place of the real one for one benchmark run, with its own
// graphics made from the same card sheet; everything is put back afterwards.
class OnRecordingPlatform {
public:
    OnRecordingPlatform() : savedState_(state), savedGraphics_(graphics), savedClient_(clientRect) {
        platform::install(recorder_.platform());
        resetProgramState();
        graphics = GraphicsResources{};
        ok_ = createGraphics();
        clientRect = recorder_.client;
    }
    ~OnRecordingPlatform() {
        state = savedState_;
        graphics = savedGraphics_;
        clientRect = savedClient_;
        platform::install(qtPlatform);
    }
    bool ok() const { return ok_; }
    // The log holds every call; emptying it is part of what recording costs.
    void forget() { recorder_.clearLog(); }

private:
    platform::RecordingPlatform recorder_;
    ProgramState savedState_;
    GraphicsResources savedGraphics_;
    platform::Rect savedClient_;
    bool ok_ = false;
};

// Deal, mark two cards, draw, and collect a win: the entry points as the window calls them.
void playStandardGame() {
    state.table.wealth = kPlentyOfCents;
    onDealButton();
    onTableClick(kSlot0X, kStandardCardY);
    onTableClick(kSlot1X, kStandardCardY);
    onDealButton();
    if (state.table.gameState == DoubleOffer) onBetButton();
}

// The same game pressed on the real window: each press is handled and put on screen.
bool playStandardGameOnWindow() {
    state.table.wealth = kPlentyOfCents;
    bool pressed = driver::clickButton("Deal cards");
    pressed = pressed && driver::pressOnTable(kSlot0X, kStandardCardY);
    pressed = pressed && driver::pressOnTable(kSlot1X, kStandardCardY);
    pressed = pressed && driver::clickButton("Draw cards");
    if (pressed && state.table.gameState == DoubleOffer) pressed = driver::clickButton("Stop");
    driver::syncWithWindowSystem();
    return pressed && state.table.gameState == Idle;
}

// --- Drawing on the Qt surface -----------------------------------------------------

void BM_RedrawPanel_QtSurface(benchmark::State& bench, bool casino) {
    prepareSurface(casino);
    const Clock::time_point started = Clock::now();
    for (auto _ : bench) redrawPanel();
    reportFrameFraction(bench, Clock::now() - started);
}
BENCHMARK_CAPTURE(BM_RedrawPanel_QtSurface, standard, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RedrawPanel_QtSurface, casino, true)->Unit(benchmark::kMicrosecond);

void BM_RepaintAll_QtSurface(benchmark::State& bench, bool casino) {
    prepareSurface(casino);
    const Clock::time_point started = Clock::now();
    for (auto _ : bench) repaintAll();
    reportFrameFraction(bench, Clock::now() - started);
}
BENCHMARK_CAPTURE(BM_RepaintAll_QtSurface, standard, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RepaintAll_QtSurface, casino, true)->Unit(benchmark::kMicrosecond);

// An expose of the whole window: repaintAll, the picture put on screen, the buttons
// painted over it, and the window system done with all of it.
void BM_ExposeWindow_QtWindow(benchmark::State& bench, bool casino) {
    prepareWindow(bench, casino);
    const Clock::time_point started = Clock::now();
    for (auto _ : bench) {
        if (!driver::exposeClientArea()) {
            bench.SkipWithError("no main window");
            break;
        }
    }
    reportFrameFraction(bench, Clock::now() - started);
}
BENCHMARK_CAPTURE(BM_ExposeWindow_QtWindow, standard, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ExposeWindow_QtWindow, casino, true)->Unit(benchmark::kMicrosecond);

// --- One standard game -----------------------------------------------------------

void BM_StandardGame_Recording(benchmark::State& bench) {
    OnRecordingPlatform recording;
    if (!recording.ok()) {
        bench.SkipWithError("the recording platform could not load the card sheet");
        return;
    }
    prepareTable(false);
    for (auto _ : bench) {
        playStandardGame();
        recording.forget();
    }
}
BENCHMARK(BM_StandardGame_Recording)->Unit(benchmark::kMicrosecond);

void BM_StandardGame_QtSurface(benchmark::State& bench) {
    prepareSurface(false);
    for (auto _ : bench) playStandardGame();
}
BENCHMARK(BM_StandardGame_QtSurface)->Unit(benchmark::kMicrosecond);

void BM_StandardGame_QtWindow(benchmark::State& bench) {
    prepareWindow(bench, false);
    for (auto _ : bench) {
        if (!playStandardGameOnWindow()) {
            bench.SkipWithError("a button of the standard game was not there");
            break;
        }
    }
}
BENCHMARK(BM_StandardGame_QtWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

// The game runs as it does for a player: the benchmarks run from inside its event loop,
// in a copy of its folder, with its configuration in that copy too.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::TempGameFolder folder(ZARVIK_GAME_DIR);
    setenv("HOME", folder.home().c_str(), 1);
    setenv("XDG_CONFIG_HOME", folder.config().c_str(), 1);
    std::filesystem::current_path(folder.path());

    platform::QtPlatformHost host(argc, argv);
    qtPlatform = host.platform();
    platform::install(qtPlatform);
    driver::runWhenLoopStarts([] { benchmark::RunSpecifiedBenchmarks(); });
    const int code = runProgram();
    benchmark::Shutdown();
    platform::install(platform::Platform{});
    return code;
}
