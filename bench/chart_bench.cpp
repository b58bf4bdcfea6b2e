// The strategy chart maker in every tier: its speed in process and as zarvik-odds strategy, its memory, and its charts' returns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <optional>
#include <string>
#include <vector>

#include "bench/quiet_process.h"
#include "engine/machines.h"
#include "strategy/strategy_chart.h"
#include "strategy/worker_threads.h"

namespace {

using namespace zarvik;
using namespace zarvik::strategy;

const std::uint32_t allThreads = hardwareThreads();

// Every variation in every tier, on all of this machine's threads.
void perVariationAndTier(benchmark::internal::Benchmark* b) {
    for (std::int64_t tier = 0; tier < tierCount; ++tier) {
        for (std::int64_t v = 0; v < variationCount; ++v) b->Args({v, tier});
    }
}

std::string tierLabel(std::int64_t tier) { return std::string(tierRules[static_cast<std::size_t>(tier)].word); }

// `zarvik-odds strategy V --tier T --patterns` as a fresh process, with its peak memory.
// Registered first: a spawned child starts from this process's memory, whose peak the
// kernel counts in the child's until it runs, so this must come before the big ones.
void BM_StrategyFreshProcess(benchmark::State& state) {
    state.SetLabel(tierLabel(state.range(1)));
    std::vector<std::string> args = {ZARVIK_ODDS_EXE, "strategy", std::to_string(state.range(0)), "--tier",
                                     tierLabel(state.range(1)), "--patterns"};
    long peakKilobytes = 0;
    for (auto _ : state) {
        const std::optional<long> peak = zarvik::bench::runQuietly(args);
        if (!peak) {
            state.SkipWithError("zarvik-odds strategy failed");
            break;
        }
        peakKilobytes = std::max(peakKilobytes, *peak);
    }
    state.counters["max_rss_MB"] = static_cast<double>(peakKilobytes) / 1024;
}
BENCHMARK(BM_StrategyFreshProcess)->Apply(perVariationAndTier)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A chart from a prepared game: the search and the exact scoring, threads started anew.
void BM_MakeChart(benchmark::State& state) {
    const auto variation = static_cast<std::uint32_t>(state.range(0));
    const auto tier = static_cast<ChartTier>(state.range(1));
    state.SetLabel(tierLabel(state.range(1)));
    const PreparedGame game(variation);
    for (auto _ : state) {
        WorkerPool pool(allThreads);
        benchmark::DoNotOptimize(makeStrategyChart(game, payAmounts(variation, maxCoins, 0), maxCoins, tier, pool));
    }
}
BENCHMARK(BM_MakeChart)->Apply(perVariationAndTier)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// How good the charts are: their return, perfect play's, the difference and the lines,
// for the machines' rows and for pay tables of one's own.
struct QualityCase {
    const char* label;
    std::uint32_t variation;
    std::uint32_t coins;
    std::optional<PerCoinPays> pays;
};

const std::vector<QualityCase> qualityCases = {
    {"JacksOrBetter_9_6", JacksOrBetter, 5, std::nullopt},
    {"JokerTwoPair", JokerTwoPair, 5, std::nullopt},
    {"JokerAceKing", JokerAceKing, 5, std::nullopt},
    {"JokerDeuces", JokerDeuces, 5, std::nullopt},
    {"DeucesWild_full_pay", DeucesWild, 5, std::nullopt},
    {"TensOrBetter", TensOrBetter, 5, std::nullopt},
    {"JacksOrBetter_8_5", JacksOrBetter, 5, PerCoinPays{0, 1, 2, 3, 4, 5, 8, 25, 50, 0, 0, 0, 800, 0}},
    {"JacksOrBetter_6_5", JacksOrBetter, 5, PerCoinPays{0, 1, 2, 3, 4, 5, 6, 25, 50, 0, 0, 0, 800, 0}},
    {"DeucesWild_short_pay", DeucesWild, 5, PerCoinPays{0, 0, 0, 1, 2, 2, 3, 4, 9, 15, 25, 200, 800, 0}},
    {"DeucesWild_not_so_ugly", DeucesWild, 5, PerCoinPays{0, 0, 0, 1, 2, 3, 4, 4, 10, 12, 20, 200, 800, 0}},
    {"JacksOrBetter_1_coin", JacksOrBetter, 1, std::nullopt},
    {"JokerTwoPair_1_coin", JokerTwoPair, 1, std::nullopt},
    {"JokerAceKing_1_coin", JokerAceKing, 1, std::nullopt},
    {"JokerDeuces_1_coin", JokerDeuces, 1, std::nullopt},
    {"DeucesWild_1_coin", DeucesWild, 1, std::nullopt},
    {"TensOrBetter_1_coin", TensOrBetter, 1, std::nullopt},
};

void BM_ChartQuality(benchmark::State& state) {
    const QualityCase& c = qualityCases[static_cast<std::size_t>(state.range(0))];
    const auto tier = static_cast<ChartTier>(state.range(1));
    state.SetLabel(std::string(c.label) + " " + tierLabel(state.range(1)));
    WorkerPool pool(allThreads);
    const PreparedGame game(c.variation, pool);
    const PayAmounts pays = c.pays ? payAmounts(*c.pays, c.coins, 0) : payAmounts(c.variation, c.coins, 0);
    std::optional<StrategyChart> chart;
    for (auto _ : state) chart = makeStrategyChart(game, pays, c.coins, tier, pool);
    state.counters["chart_pct"] = chart->chartReturn() * 100;
    state.counters["perfect_pct"] = chart->perfectReturn() * 100;
    state.counters["loss_pct"] = (chart->perfectReturn() - chart->chartReturn()) * 100;
    std::size_t printed = 0;  // lines as printed: once in each section
    for (const ChartSection& section : chart->sections()) printed += section.lines.size();
    state.counters["lines"] = static_cast<double>(printed);
    state.counters["exceptions"] = static_cast<double>(chart->exceptions().size());
}
void perQualityCaseAndTier(benchmark::internal::Benchmark* b) {
    for (std::int64_t tier = 0; tier < tierCount; ++tier) {
        for (std::int64_t c = 0; c < static_cast<std::int64_t>(qualityCases.size()); ++c) b->Args({c, tier});
    }
}
BENCHMARK(BM_ChartQuality)->Apply(perQualityCaseAndTier)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// What the chart plays on one deal given in a player's order, as zarvik-odds strategy --deals
// asks for each deal it reads: deals a second, one thread.
void BM_ChartPlayOfADeal(benchmark::State& state) {
    const auto variation = static_cast<std::uint32_t>(state.range(0));
    const auto tier = static_cast<ChartTier>(state.range(1));
    state.SetLabel(tierLabel(state.range(1)));
    WorkerPool pool(allThreads);
    const PreparedGame game(variation, pool);
    const PayAmounts pays = payAmounts(variation, maxCoins, 0);
    const StrategyChart chart = makeStrategyChart(game, pays, maxCoins, tier, pool).value();
    const HoldValues holds(game, pays);
    std::vector<CardCode> deck(game.deckSize());
    std::iota(deck.begin(), deck.end(), CardCode{0});
    std::mt19937 random(1);
    std::vector<std::array<CardCode, handSize>> deals(4096);
    for (auto& deal : deals) {
        std::shuffle(deck.begin(), deck.end(), random);
        std::copy_n(deck.begin(), handSize, deal.begin());
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(chart.playOf(holds, deals[next]));
        next = (next + 1) % deals.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ChartPlayOfADeal)->Args({JacksOrBetter, 2})->Args({DeucesWild, 2})->Args({JokerDeuces, 3})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
