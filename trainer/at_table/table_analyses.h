// The analyses the trainer keeps for the table, each worked out in the background and given
// up when no longer wanted: the deal in play, the machine's returns, its strategy chart and
// the chart's reading of the deal; and the variation's tables, built ahead of the first deal
// that needs them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/machines.h"
#include "trainer/analysis/analysis_job.h"
#include "trainer/analysis/chart_cache.h"
#include "trainer/analysis/deal_analysis.h"
#include "trainer/analysis/machine_chart.h"
#include "trainer/analysis/machine_key.h"
#include "trainer/analysis/machine_returns.h"
#include "trainer/analysis/meter_bands.h"
#include "trainer/views/off_table_work.h"

namespace zarvik::trainer {

using DealJob = AnalysisJob<DealAnalysis>;

class TableAnalyses {
public:
    // `resultCame` runs on the table's thread whenever a background result has come in.
    explicit TableAnalyses(std::function<void()> resultCame);
    ~TableAnalyses();
    TableAnalyses(const TableAnalyses&) = delete;
    TableAnalyses& operator=(const TableAnalyses&) = delete;

    // A new deal in play: its analysis, ready to run on the first thread that needs it. The
    // last deal's stays until the next.
    void newDeal(const DealKey& key);
    const std::shared_ptr<DealJob>& dealJob() const { return dealJob_; }
    // The analysis of the deal in play or drawn last; null until it has come in.
    const DealAnalysis* deal() const { return dealJob_ ? dealJob_->result() : nullptr; }
    // Runs the job in the background unless it has run.
    void run(const std::shared_ptr<DealJob>& job);

    // The machine's returns at its bet and at five coins; none until worked out, which a new
    // machine starts in the background (a job for another one is given up).
    std::optional<MachineReturns> returnsFor(const MachineKey& machine);

    // The chart of the machine and bet, made in the background when the one there is for the
    // variation and bet was made for another band of the meter (meter_bands.h), or there is
    // none. One chart job at a time: a machine asked for meanwhile is made next.
    void wantChart(const MachineKey& machine);
    // The chart of the chosen tier made for the variation and bet, whatever the meter; null
    // before the first.
    std::shared_ptr<const MachineChart> chartFor(std::uint32_t variation, std::uint32_t coins) const {
        return charts_.chartFor(variation, coins, tier_);
    }
    // The tier of the charts made and named from now on; those of another tier stay kept.
    void chooseTier(strategy::ChartTier tier) { tier_ = tier; }
    strategy::ChartTier tier() const { return tier_; }
    // The reading of a deal by its own chart, the one made for the deal's band of the meter,
    // worked out once per deal and chart; none until that chart is made.
    const ChartReading* readingOf(const DealAnalysis& analysis);

    // The variation's tables are built in the background, once.
    void buildTablesAhead(std::uint32_t variation);

    // Told when a new chart is made, before resultCame: the names of holds may change.
    std::function<void()> chartCame;

private:
    void startChart();

    std::function<void()> resultCame_;
    BackgroundRunner background_;
    std::shared_ptr<DealJob> dealJob_;
    MachineKey returnKey_;
    std::shared_ptr<AnalysisJob<MachineReturns>> returnJob_;
    ChartCache charts_;
    std::shared_ptr<AnalysisJob<std::shared_ptr<const MachineChart>>> chartJob_;
    std::optional<std::pair<MachineKey, strategy::ChartTier>> chartWanted_;  // asked for while another was being made
    std::pair<MachineKey, strategy::ChartTier> madeKey_{};                     // what chartJob_ makes
    strategy::ChartTier tier_ = strategy::ChartTier::Basic;
    struct DealReading {
        DealKey deal;
        std::shared_ptr<const MachineChart> chart;
        ChartReading reading;
    };
    std::optional<DealReading> reading_;
    std::array<bool, variationCount> building_{};
};

}  // namespace zarvik::trainer
