// The charts made so far, one per variation, bet and tier: the newest of each is kept.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "trainer/analysis/machine_chart.h"

namespace zarvik::trainer {

class ChartCache {
public:
    // Keeps the chart for its variation, bet and tier, in place of an older one.
    void add(std::shared_ptr<const MachineChart> chart);
    // Null where none was made.
    std::shared_ptr<const MachineChart> chartFor(std::uint32_t variation, std::uint32_t coins,
                                                 strategy::ChartTier tier) const;

private:
    std::map<std::tuple<std::uint32_t, std::uint32_t, strategy::ChartTier>, std::shared_ptr<const MachineChart>> charts_;
};

}  // namespace zarvik::trainer
