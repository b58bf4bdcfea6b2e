// Speed of the strategy engine: scoring hands, preparing tables, single holds and whole returns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "bench/quiet_process.h"
#include "engine/machines.h"
#include "strategy/card_text.h"
#include "strategy/canonical_deals.h"
#include "strategy/combinations.h"
#include "strategy/deal_loop.h"
#include "strategy/direct_hold_values.h"
#include "strategy/final_hands.h"
#include "strategy/game_return.h"
#include "strategy/hold_order.h"
#include "strategy/hold_ranking.h"
#include "strategy/worker_threads.h"

namespace {

using namespace zarvik;
using namespace zarvik::strategy;

std::array<CardCode, handSize> deal(const std::array<const char*, handSize>& texts) {
    std::array<CardCode, handSize> cards{};
    for (std::size_t i = 0; i < handSize; ++i) cards[i] = parseCard(texts[i]).value();
    return cards;
}

// A hand each variation can hold: no joker, so it fits the 52-card decks too.
const std::array<const char*, handSize> sampleTexts = {"2d", "Jh", "Th", "8c", "Ks"};
const std::array<CardCode, handSize> sampleDeal = deal(sampleTexts);

const std::uint32_t allThreads = hardwareThreads();

void perVariation(benchmark::internal::Benchmark* b) { b->DenseRange(0, variationCount - 1); }
void perVariationAndThreads(benchmark::internal::Benchmark* b) {
    for (std::int64_t v = 0; v < variationCount; ++v) {
        b->Args({v, 1});
        b->Args({v, allThreads});
    }
}

// The `counts` work: every five-card hand of the deck scored, in order, on one thread.
void BM_ScoreAllDeals(benchmark::State& state) {
    const auto variation = static_cast<std::uint32_t>(state.range(0));
    std::size_t hands = 0;
    for (auto _ : state) {
        const FinalHands scored(variation);
        hands = scored.ranks().size();
        benchmark::DoNotOptimize(scored.ranks().data());
    }
    state.counters["hands/s"] = benchmark::Counter(static_cast<double>(hands), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ScoreAllDeals)->Apply(perVariation)->Unit(benchmark::kMillisecond);

// Single hands with their cards in shuffled order, as a caller would pass them.
void BM_ScoreShuffledHands(benchmark::State& state) {
    const auto variation = static_cast<std::uint32_t>(state.range(0));
    const HandScorer scorer(variation);
    std::mt19937 random(14);
    std::vector<CardCode> deck(variations[variation].deckSize);
    std::vector<std::array<CardCode, handSize>> hands(1 << 16);
    for (auto& hand : hands) {
        for (std::uint32_t i = 0; i < deck.size(); ++i) deck[i] = i;
        std::shuffle(deck.begin(), deck.end(), random);
        std::copy_n(deck.begin(), handSize, hand.begin());
    }
    for (auto _ : state) {
        std::uint32_t total = 0;
        for (const auto& hand : hands) total += scorer.rankOf(hand);
        benchmark::DoNotOptimize(total);
    }
    state.counters["hands/s"] =
        benchmark::Counter(static_cast<double>(hands.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ScoreShuffledHands)->Apply(perVariation)->Unit(benchmark::kMicrosecond);

// The scored hands and the subset tables, built from nothing, threads included.
// Also what a prepared game keeps, which the trainer's cache holds per variation.
void BM_Prepare(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        WorkerPool pool(static_cast<std::uint32_t>(state.range(1)));
        const PreparedGame game(static_cast<std::uint32_t>(state.range(0)), pool);
        bytes = game.tableBytes();
        benchmark::DoNotOptimize(&game);
    }
    state.counters["table_KiB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_Prepare)->Apply(perVariationAndThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole game's return from nothing, threads and preparation included, as
// `zarvik-odds return` does it.
void BM_ReturnCold(benchmark::State& state) {
    const auto variation = static_cast<std::uint32_t>(state.range(0));
    const auto threads = static_cast<std::uint32_t>(state.range(1));
    for (auto _ : state) {
        WorkerPool pool(threads);
        const PreparedGame game(variation, pool);
        benchmark::DoNotOptimize(computeReturn(game, payAmounts(variation, maxCoins, 0), maxCoins, pool));
    }
}
BENCHMARK(BM_ReturnCold)->Apply(perVariationAndThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

// One hold analysis of a prepared game: the 32 holds valued and ranked.
void BM_HoldWarm(benchmark::State& state) {
    const auto variation = static_cast<std::uint32_t>(state.range(0));
    const PreparedGame game(variation);
    const HoldValues holds(game, payAmounts(variation, maxCoins, 0));
    for (auto _ : state) benchmark::DoNotOptimize(rankHolds(holds, sampleDeal));
}
BENCHMARK(BM_HoldWarm)->Apply(perVariation)->Unit(benchmark::kMicrosecond);

// One hold analysis with no tables at all, as `zarvik-odds hold` and the trainer's first
// question do it.
void BM_HoldCold(benchmark::State& state) {
    const auto variation = static_cast<std::uint32_t>(state.range(0));
    for (auto _ : state) {
        const auto counts = holdRankCountsWithoutTables(HandScorer(variation), sampleDeal);
        const PayAmounts pays = payAmounts(variation, maxCoins, 0);
        benchmark::DoNotOptimize(rankHolds(holdValuesFromCounts(counts, pays), sampleDeal, CountedPaySquareSums(counts, pays)));
    }
}
BENCHMARK(BM_HoldCold)->Apply(perVariation)->Unit(benchmark::kMillisecond);

// `zarvik-odds hold` as a fresh process, start-up and printing included.
void BM_HoldFreshProcess(benchmark::State& state) {
    std::vector<std::string> args = {ZARVIK_ODDS_EXE, "hold", std::to_string(state.range(0))};
    args.insert(args.end(), sampleTexts.begin(), sampleTexts.end());
    for (auto _ : state) {
        if (!zarvik::bench::runQuietly(args)) {
            state.SkipWithError("zarvik-odds hold failed");
            break;
        }
    }
}
BENCHMARK(BM_HoldFreshProcess)->Apply(perVariation)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of `zarvik-odds return`: the pure work on one thread, from warm tables and a
// list of the deals made beforehand. Every deal's holds valued and its best hold picked;
// nothing set up, nothing summed.
void BM_ReturnPureWork(benchmark::State& state) {
    const auto variation = static_cast<std::uint32_t>(state.range(0));
    const PreparedGame game(variation);
    const HoldValues holds(game, payAmounts(variation, maxCoins, 0));
    const std::vector<WeightedDeal> deals = canonicalDeals(game.deckSize());
    for (auto _ : state) {
        std::uint64_t picked = 0;
        for (const WeightedDeal& deal : deals) {
            const DealSubsets subsets = holds.subsetsOf(deal.cards);
            const std::array<HoldValue, holdCount> values = holds.valuesOf(subsets);
            picked += bestHold(values, TablePaySquareSums(holds, subsets));
        }
        benchmark::DoNotOptimize(picked);
    }
    state.counters["ns/hold"] = benchmark::Counter(static_cast<double>(deals.size() * holdCount),
                                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReturnPureWork)->Apply(perVariation)->Unit(benchmark::kMillisecond);

// A process of the same binary and libraries that does nothing: the floor of any command.
void BM_HelpFreshProcess(benchmark::State& state) {
    zarvik::bench::benchmarkFreshProcess(state, {ZARVIK_ODDS_EXE, "--help"});
}
BENCHMARK(BM_HelpFreshProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// `zarvik-odds return V --threads T` as a fresh process, on one thread and on all.
void BM_ReturnFreshProcess(benchmark::State& state) {
    zarvik::bench::benchmarkFreshProcess(state, {ZARVIK_ODDS_EXE, "return", std::to_string(state.range(0)), "--threads",
                                                 std::to_string(state.range(1))});
}
BENCHMARK(BM_ReturnFreshProcess)->Apply(perVariationAndThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
