// The views beside the table on the real platform, each beside its peer in the same run: a
// side panel put on screen after an event that drew one line (only what was drawn, against
// the whole panel), a line in an interface font (against the table's fixed font), and a
// review table of styled cells repainted (against the same table of plain cells).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/qt/bench/views_driver.h"

namespace {

using zarvik::platform::bench::ViewsDriver;

constexpr int reviewRows = 200;

std::unique_ptr<ViewsDriver> driver;

void BM_PanelLinePresented_DrawnArea(benchmark::State& state) {
    for (auto _ : state) {
        driver->drawPanelLine(true);
        driver->presentDrawn();
    }
}
BENCHMARK(BM_PanelLinePresented_DrawnArea);

void BM_PanelLinePresented_WholePanel(benchmark::State& state) {
    for (auto _ : state) {
        driver->drawPanelLine(true);
        driver->presentWholePanel();
    }
}
BENCHMARK(BM_PanelLinePresented_WholePanel);

void BM_LineDrawn_InterfaceFont(benchmark::State& state) {
    for (auto _ : state) driver->drawPanelLine(true);
}
BENCHMARK(BM_LineDrawn_InterfaceFont);

void BM_LineDrawn_TableFixedFont(benchmark::State& state) {
    for (auto _ : state) driver->drawPanelLine(false);
}
BENCHMARK(BM_LineDrawn_TableFixedFont);

void BM_ReviewTableRepainted_StyledCells(benchmark::State& state) {
    driver->showReviewTable(reviewRows, true);
    for (auto _ : state) driver->repaintReviewTable();
}
BENCHMARK(BM_ReviewTableRepainted_StyledCells);

// Switching the review to All sessions: a record's 10,000 rows (or a session's 1,000) set
// into the table and put on screen; the game's own work for it is in review_bench.
void BM_ReviewTableFilled(benchmark::State& state) {
    for (auto _ : state) driver->fillReviewTable(static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ReviewTableFilled)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReviewTableRepainted_PlainCells(benchmark::State& state) {
    driver->showReviewTable(reviewRows, false);
    for (auto _ : state) driver->repaintReviewTable();
}
BENCHMARK(BM_ReviewTableRepainted_PlainCells);

}  // namespace

int main(int argc, char** argv) {
    driver = std::make_unique<ViewsDriver>(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    driver.reset();
    return 0;
}
