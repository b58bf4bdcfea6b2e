// Makes a machine's chart on a pool of its own and keeps the hold values of its pays beside it.
#include "trainer/analysis/machine_chart.h"

#include <algorithm>

#include "strategy/worker_threads.h"
#include "trainer/analysis/meter_bands.h"
#include "trainer/analysis/prepared_games.h"

namespace zarvik::trainer {

std::optional<std::shared_ptr<const MachineChart>> makeMachineChart(const MachineKey& key, strategy::ChartTier tier,
                                                                     std::stop_token stop) {
    const auto game = preparedGame(key.variation);
    if (!game || stop.stop_requested()) return std::nullopt;
    const strategy::PayAmounts pays = strategy::payAmounts(key.variation, key.coins, key.meter);
    strategy::WorkerPool pool(strategy::hardwareThreads());
    auto chart = strategy::makeStrategyChart(*game, pays, key.coins, tier, pool, stop);
    if (!chart) return std::nullopt;
    auto made = std::make_shared<MachineChart>(
        MachineChart{key, tier, game, std::make_unique<strategy::HoldValues>(*game, pays), std::move(*chart)});
    return std::shared_ptr<const MachineChart>(std::move(made));
}

std::optional<LineRef> lineInSection(const strategy::StrategyChart& chart, std::uint32_t section, std::uint32_t line) {
    const auto number = chart.numberInSection(line, section);
    if (!number) return std::nullopt;
    return LineRef{chart.sections()[section].name, *number, chart.lines()[line].name};
}

std::optional<LineRef> firstPrintedLine(const strategy::StrategyChart& chart, std::uint32_t line) {
    for (std::uint32_t s = 0; s < chart.sections().size(); ++s)
        if (auto named = lineInSection(chart, s, line)) return named;
    return std::nullopt;
}

std::optional<LineRef> lineOfHold(const strategy::StrategyChart& chart, const std::array<CardCode, handSize>& cards,
                                  HoldMask hold) {
    // Read with the discards of the deal: a line may hold a pattern only on conditions.
    // A line the deal's section does not print is not on the chart the player reads.
    const auto place = chart.lineOf(cards, hold);
    if (!place) return std::nullopt;
    return lineInSection(chart, chart.sectionOf(cards), place->line);
}

bool isChartOfDeal(const MachineChart& chart, const DealKey& deal) {
    return chart.key == chartKeyOf(MachineKey{deal.variation, deal.coins, deal.meter, deal.progressive});
}

ChartReading readDeal(const MachineChart& machine, const DealKey& deal) {
    ChartReading reading;
    // The chart's choice among holds of one pattern, and whether it is an exception, depend
    // on the deal's own pays: the meter may have moved since the chart was made.
    const auto play = [&] {
        if (machine.key == MachineKey{deal.variation, deal.coins, deal.meter, deal.progressive})
            return machine.chart.playOf(*machine.holds, deal.cards);
        const strategy::HoldValues dealPays(*machine.game, strategy::payAmounts(deal.variation, deal.coins, deal.meter));
        return machine.chart.playOf(dealPays, deal.cards);
    }();
    const std::uint32_t section = machine.chart.sectionOf(deal.cards);
    // Where each hold stands, the tie rule included: a hold paying exactly the chart's play is on its line.
    for (HoldMask hold = 0; hold < holdCount; ++hold) {
        if (const auto& place = play.placeOfHold[hold])
            reading.lineOf[hold] = lineInSection(machine.chart, section, place->line);
    }
    reading.chartHold = play.hold;
    reading.exception = play.exception;
    if (play.place) reading.chartLine = lineInSection(machine.chart, section, play.place->line);
    return reading;
}

}  // namespace zarvik::trainer
