// Starts, keeps and gives up the table's analyses, and tells when one has come in.
#include "trainer/at_table/table_analyses.h"

#include "trainer/analysis/prepared_games.h"

namespace zarvik::trainer {

TableAnalyses::TableAnalyses(std::function<void()> resultCame) : resultCame_(std::move(resultCame)) {}

// The deal's job is not cancelled, since its work ignores the stop token. Completions that hold
// `this` are dropped once background_ is gone, so none runs on a destroyed object.
TableAnalyses::~TableAnalyses() {
    if (returnJob_) returnJob_->cancel();
    if (chartJob_) chartJob_->cancel();
}

// This only makes the job. It starts through run(), or through ensure() on whichever thread needs
// the answer first.
void TableAnalyses::newDeal(const DealKey& key) {
    dealJob_ = std::make_shared<DealJob>([key](std::stop_token) -> std::optional<DealAnalysis> {
        const auto game = preparedGame(key.variation);
        if (!game) return std::nullopt;
        return analyseDeal(*game, key);
    });
}

void TableAnalyses::run(const std::shared_ptr<DealJob>& job) { background_.runJob(job, resultCame_); }

std::optional<MachineReturns> TableAnalyses::returnsFor(const MachineKey& machine) {
    // The first call for a machine starts the job and usually returns none; resultCame_ then lets
    // the caller ask again and find the result.
    if (!returnJob_ || !(returnKey_ == machine)) {
        if (returnJob_) returnJob_->cancel();
        returnKey_ = machine;
        returnJob_ = std::make_shared<AnalysisJob<MachineReturns>>(
            [machine](std::stop_token stop) { return computeMachineReturns(machine, stop); });
        background_.runJob(returnJob_, resultCame_);
    }
    if (const MachineReturns* returns = returnJob_->result()) return *returns;
    return std::nullopt;
}

void TableAnalyses::wantChart(const MachineKey& machine) {
    if (machine.variation >= variationCount) return;
    const MachineKey key = chartKeyOf(machine);
    const auto made = chartFor(machine.variation, machine.coins);
    if (made && made->key == key) return;
    // Refreshes ask for the same chart repeatedly, so one already queued or being made for this
    // key and tier is not asked for twice.
    if (chartWanted_ && chartWanted_->first == key && chartWanted_->second == tier_) return;
    if (chartJob_ && !chartJob_->finished() && madeKey_ == std::pair{key, tier_}) return;
    // There is one waiting place: while A is being made, asking for B and then C leaves only C to
    // follow.
    chartWanted_ = std::pair{key, tier_};
    if (!chartJob_ || chartJob_->finished()) startChart();
}

void TableAnalyses::startChart() {
    if (!chartWanted_) return;
    const auto wanted = *chartWanted_;
    chartWanted_.reset();
    madeKey_ = wanted;
    chartJob_ = std::make_shared<AnalysisJob<std::shared_ptr<const MachineChart>>>(
        [wanted](std::stop_token stop) { return makeMachineChart(wanted.first, wanted.second, stop); });
    // The completion holds its own job because startChart() puts the next one in chartJob_. The
    // chart is stored before chartCame, so listeners already find it.
    background_.runJob(chartJob_, [this, job = chartJob_] {
        if (const auto* chart = job->result()) {
            charts_.add(*chart);
            reading_.reset();
            if (chartCame) chartCame();
        }
        startChart();
        resultCame_();
    });
}

const ChartReading* TableAnalyses::readingOf(const DealAnalysis& analysis) {
    const auto chart = chartFor(analysis.key.variation, analysis.key.coins);
    if (!chart || !isChartOfDeal(*chart, analysis.key)) return nullptr;  // never the lines of another band's chart
    // The cached reading shares ownership of its chart, so comparing pointers cannot mistake a new
    // chart for a freed one. The returned pointer lasts until the reading is replaced or reset.
    if (!reading_ || !(reading_->deal == analysis.key) || reading_->chart != chart)
        reading_ = DealReading{analysis.key, chart, readDeal(*chart, analysis.key)};
    return &reading_->reading;
}

void TableAnalyses::buildTablesAhead(std::uint32_t variation) {
    // The range check must come first, as the variation indexes building_. That flag covers the
    // time until the completion runs; after that preparedGameReady() answers.
    if (variation >= variationCount || preparedGameReady(variation) || building_[variation]) return;
    building_[variation] = true;
    background_.run([variation] { preparedGame(variation); },
                    [this, variation] {
                        building_[variation] = false;
                        resultCame_();
                    });
}

}  // namespace zarvik::trainer
