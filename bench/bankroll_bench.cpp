// Bankroll figures: zarvik-odds bankroll as a fresh process with its memory, and the window's questions from kept tables.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/quiet_process.h"
#include "engine/machines.h"
#include "strategy/bankroll_report.h"
#include "strategy/bankroll_round.h"
#include "strategy/bankroll_trip.h"
#include "strategy/worker_threads.h"

namespace {

using namespace zarvik;
using namespace zarvik::strategy;

const std::uint32_t allThreads = hardwareThreads();

struct ProcessCase {
    const char* label;
    std::vector<std::string> args;
};

// `return 0` is the peer: a whole game's exact return, as zarvik-odds gave it before bankrolls.
const std::vector<ProcessCase> processCases = {
    {"return_0_peer", {"return", "0"}},
    {"trip_10000_deals_P1", {"bankroll", "0", "--cashback", "1", "--bankroll", "500", "--hands", "10000"}},
    {"trip_10000_deals_P1_deuces", {"bankroll", "4", "--bankroll", "500", "--hands", "10000"}},
    {"trip_10000_deals_P1_odd_meter", {"bankroll", "0", "--meter", "1234", "--bankroll", "500", "--hands", "10000"}},
    {"trip_10000_deals_P1_basic_chart", {"bankroll", "0", "--tier", "basic", "--bankroll", "500", "--hands", "10000"}},
    {"trip_320_deals_P5", {"bankroll", "0", "--plays", "5", "--bankroll", "500", "--hands", "320"}},
    {"trip_100_deals_P10", {"bankroll", "0", "--plays", "10", "--bankroll", "500", "--hands", "100"}},
    // The multi-play trips players meet, on Jacks or better and on the slowest variation.
    {"trip_1000_deals_P10", {"bankroll", "0", "--plays", "10", "--bankroll", "500", "--hands", "1000"}},
    {"trip_1000_deals_P10_joker_ace_king", {"bankroll", "2", "--plays", "10", "--bankroll", "500", "--hands", "1000"}},
    {"trip_1000_deals_P10_joker_ace_king_basic_chart",
     {"bankroll", "2", "--tier", "basic", "--plays", "10", "--bankroll", "500", "--hands", "1000"}},
    {"trip_5000_deals_P3", {"bankroll", "0", "--plays", "3", "--bankroll", "500", "--hands", "5000"}},
    {"trip_5000_deals_P3_joker_ace_king", {"bankroll", "2", "--plays", "3", "--bankroll", "500", "--hands", "5000"}},
    {"lifetime_P1", {"bankroll", "0", "--cashback", "1", "--plays", "1"}},
    {"lifetime_P3", {"bankroll", "0", "--cashback", "1", "--plays", "3"}},
    {"lifetime_P10", {"bankroll", "0", "--cashback", "1", "--plays", "10"}},
    {"lifetime_P100", {"bankroll", "0", "--cashback", "1", "--plays", "100"}},
    {"lifetime_P100_joker_deuces", {"bankroll", "3", "--cashback", "1", "--plays", "100"}},
    {"lifetime_P100_basic_chart", {"bankroll", "4", "--tier", "basic", "--plays", "100"}},
};

// Registered first: a spawned child starts from this process's memory, whose peak the
// kernel counts in the child's until it runs, so this must come before the big ones.
void BM_BankrollFreshProcess(benchmark::State& state) {
    const ProcessCase& c = processCases[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(c.label);
    std::vector<std::string> args = {ZARVIK_ODDS_EXE};
    args.insert(args.end(), c.args.begin(), c.args.end());
    zarvik::bench::benchmarkFreshProcess(state, args);
}
BENCHMARK(BM_BankrollFreshProcess)
    ->DenseRange(0, static_cast<std::int64_t>(processCases.size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// The tables a window keeps per machine, bet and strategy, made from a prepared game.
void BM_PrepareTables(benchmark::State& state) {
    const auto strategy = state.range(0) == 0 ? PlayStrategy::Perfect : PlayStrategy::Basic;
    state.SetLabel(std::string(nameOf(strategy)));
    WorkerPool pool(allThreads);
    const PreparedGame game(JacksOrBetter, pool);
    for (auto _ : state) {
        benchmark::DoNotOptimize(prepareBankrollTables(game, payAmounts(JacksOrBetter, maxCoins, 0), maxCoins, strategy, pool));
    }
}
BENCHMARK(BM_PrepareTables)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A window's question from kept tables: every figure and both curves, beside perfect play
// for the chart. Arguments: hands a deal, deals on the trip (0: none), chart or not.
void BM_ReportFromTables(benchmark::State& state) {
    const auto plays = static_cast<std::uint32_t>(state.range(0));
    const auto rounds = static_cast<std::uint32_t>(state.range(1));
    const auto strategy = state.range(2) == 0 ? PlayStrategy::Perfect : PlayStrategy::Basic;
    WorkerPool pool(allThreads);
    const PreparedGame game(JacksOrBetter, pool);
    const auto tables = prepareBankrollTables(game, payAmounts(JacksOrBetter, maxCoins, 0), maxCoins, strategy, pool);
    BankrollQuestion question;
    question.plays = plays;
    question.cashback = 0.01;
    question.bankroll = 500 * maxCoins;
    if (rounds > 0) question.tripRounds = rounds;
    for (auto _ : state) benchmark::DoNotOptimize(bankrollReport(*tables, question, pool));
}
BENCHMARK(BM_ReportFromTables)
    ->ArgsProduct({{1, 3, 5, 10, 50, 100}, {0}, {0, 1}})
    ->Args({1, 1000, 0})
    ->Args({1, 1000, 1})
    ->Args({1, 10000, 0})
    ->Args({1, 10000, 1})
    ->Args({3, 1000, 0})
    ->Args({5, 320, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Perfect play's mixture on 9/6 Jacks or better at five coins, with a meter or without.
const PayMixture& jacksMixture(std::uint32_t meter) {
    static std::map<std::uint32_t, PayMixture> kept;
    auto at = kept.find(meter);
    if (at == kept.end()) {
        WorkerPool pool(allThreads);
        const PreparedGame game(JacksOrBetter, pool);
        const auto tables = prepareBankrollTables(game, payAmounts(JacksOrBetter, maxCoins, meter), maxCoins,
                                                  PlayStrategy::Perfect, pool);
        at = kept.emplace(meter, *tables->chosen).first;
    }
    return at->second;
}

// The distribution of a round of P hands, on one thread.
void BM_RoundPays(benchmark::State& state) {
    const auto plays = static_cast<std::uint32_t>(state.range(0));
    const PayMixture& mixture = jacksMixture(0);
    for (auto _ : state) benchmark::DoNotOptimize(roundPays(mixture, plays));
    state.counters["sharings"] = roundPaysWork(mixture, plays);
}
BENCHMARK(BM_RoundPays)->Arg(3)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

// A trip of N deals of one hand, on one thread; a meter of 1234 coins makes the grid one
// coin instead of five. Arguments: deals, meter.
void BM_TripRuin(benchmark::State& state) {
    const auto rounds = static_cast<std::uint32_t>(state.range(0));
    const auto round = roundPays(jacksMixture(static_cast<std::uint32_t>(state.range(1))), 1);
    for (auto _ : state) benchmark::DoNotOptimize(tripRuin(*round, rounds));
    state.counters["multiply_adds"] = tripRuinWork(*round, rounds);
}
BENCHMARK(BM_TripRuin)->Args({1000, 0})->Args({10000, 0})->Args({10000, 1234})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
