// How soon the advice of a deal is on screen after the deal's last card turns up, with
// sound on (shown before the last flip sound ends) and off (worked out on a background
// thread and handed back to the event loop); and the pieces of that work.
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
#include "engine/program_state.h"
#include "platform/platform.h"
#include "platform/recording/recording_platform.h"
#include "presentation/buttons.h"
#include "presentation/graphics_resources.h"
#include "shell/main_window.h"
#include "strategy/card_text.h"
#include "trainer/advice_text.h"
#include "trainer/deal_analysis.h"
#include "trainer/prepared_games.h"

namespace {

using namespace zarvik;
using Clock = std::chrono::steady_clock;

// The recording platform's extras, with background work on real threads and the moments
// that matter timed: the start of each blocking sound and each new advice text.
class TimedExtras final : public platform::DesktopExtras {
public:
    explicit TimedExtras(platform::RecordingPlatform& recorder) : recorder_(recorder) {}

    void openToolWindow(std::string_view title, std::optional<platform::ScreenPoint> at, int close) override {
        recorder_.openToolWindow(title, at, close);
    }
    void closeToolWindow() override { recorder_.closeToolWindow(); }
    void setToolWindowText(std::string_view text) override {
        lastText = Clock::now();
        ++texts;
        recorder_.setToolWindowText(text);
    }
    std::optional<platform::ScreenPoint> toolWindowPosition() override { return recorder_.toolWindowPosition(); }
    int askQuestion(std::string_view, std::string_view, std::string_view, std::string_view) override { return 0; }
    void setMenuItemChecked(int id, bool checked) override { recorder_.setMenuItemChecked(id, checked); }
    void runInBackground(std::function<void()> work, std::function<void()> done) override {
        {
            std::lock_guard lock(mutex_);
            ++running_;
        }
        std::thread([this, work = std::move(work), done = std::move(done)] {
            work();
            std::lock_guard lock(mutex_);
            finished_.push_back(done);
            --running_;
            wake_.notify_all();
        }).detach();
    }
    void setBeforeBlocking(std::function<void()> hook) override {
        recorder_.setBeforeBlocking([this, hook = std::move(hook)] {
            lastBlock = Clock::now();
            if (hook) hook();
        });
    }

    // The event loop: runs the completions handed back until `until` holds.
    template <typename Until>
    void runLoopUntil(Until until) {
        while (!until()) {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return !finished_.empty() || running_ == 0; });
            if (finished_.empty()) return;
            auto done = std::move(finished_.front());
            finished_.pop_front();
            lock.unlock();
            done();
        }
    }
    void settle() {
        runLoopUntil([] { return false; });
    }

    Clock::time_point lastText, lastBlock;
    int texts = 0;

private:
    platform::RecordingPlatform& recorder_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> finished_;
    int running_ = 0;
};

// The game on the recording platform in a scratch folder, the advice window open.
class TrainedTable {
public:
    explicit TrainedTable(bool sound) : folder_(ZARVIK_GAME_DIR), extras_(recorder_) {
        std::filesystem::current_path(folder_.path());
        setenv("XDG_CONFIG_HOME", folder_.config().c_str(), 1);
        std::ofstream(folder_.config() / "zarvik.ini")
            << "[Stats]\nWealth=100000000\n[Prefs]\nSound=" << (sound ? "4294967295" : "0")
            << "\n[Trainer]\nAdviceWindow=1\n";
        resetProgramState();
        graphics = GraphicsResources{};
        buttonHandles = {};
        platform::Platform p = recorder_.platform();
        p.extras = &extras_;
        platform::install(p);
        runProgram();
        extras_.settle();  // the tables of the variation are built once the window opens
    }
    ~TrainedTable() { platform::install(platform::Platform{}); }

    void press(ButtonId button) {
        recorder_.deliver(platform::Event::buttonCommand(recorder_.button(button + 1)));
        recorder_.clearLog();
    }
    TimedExtras& extras() { return extras_; }
    bool showsDealAdvice() const {
        return zarvik::state.table.gameState == Drawing && !recorder_.toolWindowText().starts_with("Working");
    }

private:
    bench::TempGameFolder folder_;
    platform::RecordingPlatform recorder_;
    TimedExtras extras_;
};

// Sound on: from the start of the deal's last flip sound, right after its last card was
// drawn, to the advice text. The deal runs in real time but only that span is counted.
void BM_AdviceAfterLastFaceSoundOn(benchmark::State& state) {
    TrainedTable table(true);
    for (auto _ : state) {
        const int before = table.extras().texts;
        table.press(DealButton);
        if (table.extras().texts == before || table.extras().lastText < table.extras().lastBlock) {
            state.SkipWithError("the advice did not come during the last flip sound");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(table.extras().lastText - table.extras().lastBlock).count());
        table.press(DealButton);
        table.extras().settle();
    }
}
BENCHMARK(BM_AdviceAfterLastFaceSoundOn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// Sound off: the cards turn up at once; from the press to the advice handed back by the
// background thread (an upper bound: the whole deal is counted).
void BM_AdviceAfterLastFaceSoundOff(benchmark::State& state) {
    TrainedTable table(false);
    for (auto _ : state) {
        const auto pressed = Clock::now();
        table.press(DealButton);
        table.extras().runLoopUntil([&] { return table.showsDealAdvice(); });
        if (!table.showsDealAdvice()) {
            state.SkipWithError("the advice of the deal never came");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(table.extras().lastText - pressed).count());
        table.press(DealButton);
        table.extras().settle();
    }
}
BENCHMARK(BM_AdviceAfterLastFaceSoundOff)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// The work itself on a prepared variation: the 32 holds valued, ranked and written out.
void BM_DealAdviceWork(benchmark::State& state) {
    const auto game = trainer::preparedGame(JacksOrBetter);
    trainer::DealKey key{JacksOrBetter, 5, 1234, {}};
    const char* cards[] = {"2d", "Jh", "Th", "8c", "Ks"};
    for (std::uint32_t i = 0; i < handSize; ++i) key.cards[i] = strategy::parseCard(cards[i]).value();
    for (auto _ : state) {
        const trainer::DealAnalysis analysis = trainer::analyseDeal(*game, key);
        benchmark::DoNotOptimize(trainer::dealAdviceText(analysis, 0b11111u, 25));
        ++key.meter;  // each game meets a new meter, so nothing is reused
    }
}
BENCHMARK(BM_DealAdviceWork)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
