// How soon the advice of a deal is on the panel after the deal's last card turns up, with
// sound on and off, the analysis on a real background thread; and the pieces of that work.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "bench/temp_game_folder.h"
#include "bench/threaded_work.h"
#include "engine/program_state.h"
#include "platform/platform.h"
#include "platform/recording/recording_platform.h"
#include "presentation/buttons.h"
#include "presentation/graphics_resources.h"
#include "shell/main_window.h"
#include "strategy/card_text.h"
#include "trainer/analysis/deal_analysis.h"
#include "trainer/analysis/prepared_games.h"
#include "trainer/text/advice_text.h"

namespace {

using namespace zarvik;
using Clock = std::chrono::steady_clock;
using bench::ThreadedWork;

// The game on the recording platform in a scratch folder, the advice panel shown.
class TrainedTable {
public:
    explicit TrainedTable(bool sound) : folder_(ZARVIK_GAME_DIR) {
        std::filesystem::current_path(folder_.path());
        setenv("XDG_CONFIG_HOME", folder_.config().c_str(), 1);
        std::ofstream(folder_.config() / "zarvik.ini")
            << "[Stats]\nWealth=100000000\n[Prefs]\nSound=" << (sound ? "4294967295" : "0")
            << "\n[Trainer]\nAdviceWindow=1\n";
        resetProgramState();
        graphics = GraphicsResources{};
        buttonHandles = {};
        platform::Platform p = recorder_.platform();
        p.background = &work_;
        platform::install(p);
        runProgram();
        work_.settle();  // the tables of the variation are built once the panel shows
        // The last face of a deal is the last card drawn in its place.
        recorder_.onRecord = [this](const std::string& entry) {
            if (entry.starts_with("stretchBlt window 516,")) {
                lastFace = Clock::now();
                adviceAtLastFace = showsDealAdvice();
            }
        };
    }
    ~TrainedTable() {
        recorder_.onRecord = nullptr;
        platform::install(platform::Platform{});
    }

    void press(ButtonId button) {
        recorder_.deliver(platform::Event::buttonCommand(recorder_.button(button + 1)));
        recorder_.clearLog();
    }
    ThreadedWork& work() { return work_; }
    bool showsDealAdvice() const {
        return recorder_.sidePanel().textContent().find("Your hold (>)") != std::string::npos;
    }

    Clock::time_point lastFace;
    bool adviceAtLastFace = false;

private:
    bench::TempGameFolder folder_;
    platform::RecordingPlatform recorder_;
    ThreadedWork work_;
};

// From the deal's last face drawn to its advice drawn on the panel: 0 when the advice came
// with the face (it is drawn right before it, and both go on screen at the flip sound),
// else the time until the background analysis handed it back.
void adviceAfterLastFace(benchmark::State& state, bool sound) {
    TrainedTable table(sound);
    int withTheFace = 0;
    for (auto _ : state) {
        table.press(DealButton);
        table.work().runLoopUntil([&] { return table.showsDealAdvice(); });
        if (!table.showsDealAdvice()) {
            state.SkipWithError("the advice of the deal never came");
            break;
        }
        const auto shown = Clock::now();
        withTheFace += table.adviceAtLastFace;
        state.SetIterationTime(
            table.adviceAtLastFace ? 0 : std::chrono::duration<double>(shown - table.lastFace).count());
        table.press(DealButton);
        table.work().settle();
    }
    state.counters["with the face"] = benchmark::Counter(withTheFace, benchmark::Counter::kAvgIterations);
}

void BM_AdviceAfterLastFaceSoundOn(benchmark::State& state) { adviceAfterLastFace(state, true); }
BENCHMARK(BM_AdviceAfterLastFaceSoundOn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_AdviceAfterLastFaceSoundOff(benchmark::State& state) { adviceAfterLastFace(state, false); }
BENCHMARK(BM_AdviceAfterLastFaceSoundOff)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// The work itself on a prepared variation: the 32 holds valued, ranked and written out.
void BM_DealAdviceWork(benchmark::State& state) {
    const auto game = trainer::preparedGame(JacksOrBetter);
    trainer::DealKey key{JacksOrBetter, 5, 1234, {}};
    const char* cards[] = {"2d", "Jh", "Th", "8c", "Ks"};
    for (std::uint32_t i = 0; i < handSize; ++i) key.cards[i] = strategy::parseCard(cards[i]).value();
    for (auto _ : state) {
        const trainer::DealAnalysis analysis = trainer::analyseDeal(*game, key);
        benchmark::DoNotOptimize(trainer::dealAdvice(analysis, 0b11111u, trainer::AdviceStyle{2, false}));
        ++key.meter;  // each game meets a new meter, so nothing is reused
    }
}
BENCHMARK(BM_DealAdviceWork)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
