// Speed of the odds tool: scoring every deal, whole-game returns and single hold analyses.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/machines.h"
#include "strategy/card_text.h"
#include "strategy/final_hands.h"
#include "strategy/game_return.h"
#include "strategy/hold_ranking.h"

namespace {

using namespace zarvik;
using namespace zarvik::strategy;

std::array<CardCode, handSize> deal(const std::array<const char*, handSize>& texts) {
    std::array<CardCode, handSize> cards{};
    for (std::size_t i = 0; i < handSize; ++i) cards[i] = parseCard(texts[i]).value();
    return cards;
}

// A hand each variation can hold: no joker, so it fits the 52-card decks too.
const std::array<CardCode, handSize> sampleDeal = deal({"2d", "Jh", "Th", "8c", "Ks"});

// The `counts` work: every five-card hand of the deck scored by the game's evaluator.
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
BENCHMARK(BM_ScoreAllDeals)->DenseRange(0, variationCount - 1)->Unit(benchmark::kMillisecond);

// The scored hands and the subset tables, built from nothing.
void BM_Prepare(benchmark::State& state) {
    for (auto _ : state) {
        const PreparedGame game(static_cast<std::uint32_t>(state.range(0)));
        benchmark::DoNotOptimize(&game);
    }
}
BENCHMARK(BM_Prepare)->Arg(JacksOrBetter)->Arg(JokerDeuces)->Unit(benchmark::kMillisecond);

// A whole game's return from nothing, preparation included.
void BM_ReturnCold(benchmark::State& state) {
    for (auto _ : state) {
        const PreparedGame game(static_cast<std::uint32_t>(state.range(0)));
        benchmark::DoNotOptimize(computeReturn(game, maxCoins, 0));
    }
}
BENCHMARK(BM_ReturnCold)->Arg(JacksOrBetter)->Arg(DeucesWild)->Arg(JokerDeuces)->Unit(benchmark::kMillisecond);

// One hold analysis of a prepared game: the 32 holds valued and ranked.
void BM_HoldWarm(benchmark::State& state) {
    const auto variation = static_cast<std::uint32_t>(state.range(0));
    const PreparedGame game(variation);
    const HoldValues holds(game, payAmounts(variation, maxCoins, 0));
    for (auto _ : state) benchmark::DoNotOptimize(rankHolds(holds, sampleDeal));
}
BENCHMARK(BM_HoldWarm)->Arg(JacksOrBetter)->Arg(JokerDeuces)->Unit(benchmark::kMicrosecond);

// One hold analysis from nothing, preparation included.
void BM_HoldCold(benchmark::State& state) {
    const auto variation = static_cast<std::uint32_t>(state.range(0));
    for (auto _ : state) {
        const PreparedGame game(variation);
        const HoldValues holds(game, payAmounts(variation, maxCoins, 0));
        benchmark::DoNotOptimize(rankHolds(holds, sampleDeal));
    }
}
BENCHMARK(BM_HoldCold)->Arg(JacksOrBetter)->Arg(JokerDeuces)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
