// How soon the bankroll window shows new figures after the player changes an input or the
// table changes, the figures worked out on real background threads as in the game: the time
// to the first figures of the new question, and, as a counter, to the whole answer with its
// trip. 9/6 Jacks or better at five quarters a hand, 1% cashback, a trip of 5,000 deals.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/threaded_work.h"
#include "engine/machines.h"
#include "platform/platform.h"
#include "platform/recording/recording_platform.h"
#include "trainer/bankroll/bankroll_window.h"
#include "trainer/text/bankroll_text.h"

namespace {

using namespace zarvik;
using Clock = std::chrono::steady_clock;
using trainer::BankrollWindow;

class OpenWindow {
public:
    OpenWindow()
        : window_({[] { return 100; }, [] { return inputs(); }, [](const trainer::BankrollInputs&) {}, [] {}}) {
        platform::Platform p = recorder_.platform();
        p.background = &work_;
        platform::install(p);
        window_.open(machine(maxCoins));
        work_.runLoopUntil([&] { return complete(); });
    }
    ~OpenWindow() {
        window_.close();
        work_.settle();
        platform::install(platform::Platform{});
    }

    static trainer::BankrollInputs inputs() {
        trainer::BankrollInputs in;
        in.cashbackPercent = 1;
        return in;
    }
    static trainer::Machine machine(std::uint32_t coins) { return {JacksOrBetter, 2, coins, 0}; }

    BankrollWindow& window() { return window_; }
    bench::ThreadedWork& work() { return work_; }
    std::string figures() const {
        const auto* view = recorder_.canvasOf(trainer::bankrollTitle, BankrollWindow::FiguresCanvas);
        return view == nullptr ? std::string() : view->textContent();
    }
    bool shows(const std::string& words) const { return figures().find(words) != std::string::npos; }
    bool current() const { return !shows(std::string(trainer::workingOutTheFigures)); }
    bool complete() const { return current() && !shows(std::string(trainer::workingOutTheTrip)); }

private:
    platform::RecordingPlatform recorder_;
    bench::ThreadedWork work_;
    BankrollWindow window_;
};

enum Change : int { Bankroll, Cashback, TripLength, HandsPerDeal, TableBet, ChartStrategy };
constexpr const char* changeNames[] = {"bankroll", "cashback", "trip_length", "hands_per_deal_3", "table_bet",
                                       "basic_chart"};

// Makes the change, or takes it back on every other iteration, so that each is a change;
// returns the words the figures show once they answer it.
std::string change(OpenWindow& open, Change what, bool there) {
    BankrollWindow& w = open.window();
    switch (what) {
        case Bankroll:
            w.numberChanged(BankrollWindow::BankrollField, there ? 1500 : 1000);
            return there ? "From your $1,500.00" : "From your $1,000.00";
        case Cashback:
            w.numberChanged(BankrollWindow::CashbackField, there ? 0.5 : 1);
            return there ? "0.50% cashback" : "1.00% cashback";
        case TripLength:
            w.numberChanged(BankrollWindow::TripField, there ? 4000 : 5000);
            return there ? "Trip of 4,000 deals" : "Trip of 5,000 deals";
        case HandsPerDeal:
            w.numberChanged(BankrollWindow::TripField, 500);
            w.choiceMade(BankrollWindow::PlaysChoice, there ? 1 : 0);
            return there ? "3 hands a deal" : "1 hand a deal";
        case TableBet:
            w.follow(OpenWindow::machine(there ? 4 : maxCoins));
            return there ? "4 coins" : "5 coins";
        case ChartStrategy:
            w.choiceMade(BankrollWindow::StrategyChoice, there ? 3 : 0);
            return there ? "The basic chart" : "Perfect play \u00b7";
    }
    return {};
}

void BM_BankrollWindowAnswers(benchmark::State& state) {
    const auto what = static_cast<Change>(state.range(0));
    state.SetLabel(changeNames[what]);
    OpenWindow open;
    double completeSeconds = 0;
    bool there = true;
    for (auto _ : state) {
        const auto asked = Clock::now();
        const std::string answer = change(open, what, there);
        open.work().runLoopUntil([&] { return open.current() && open.shows(answer); });
        const auto first = Clock::now();
        open.work().runLoopUntil([&] { return open.complete(); });
        if (!open.shows(answer)) {
            state.SkipWithError(("the figures never answered: " + answer).c_str());
            break;
        }
        completeSeconds += std::chrono::duration<double>(Clock::now() - asked).count();
        state.SetIterationTime(std::chrono::duration<double>(first - asked).count());
        there = !there;
    }
    state.counters["complete_ms"] = benchmark::Counter(completeSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BankrollWindowAnswers)
    ->DenseRange(Bankroll, ChartStrategy)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
