// Puts a meter into its band of meterBandCoins coins.
#include "trainer/analysis/meter_bands.h"

#include <limits>

#include "engine/machines.h"

namespace zarvik::trainer {

std::optional<MeterBand> meterBandOf(const MachineKey& machine) {
    if (!machine.progressive || machine.coins != maxCoins) return std::nullopt;
    const std::uint32_t lowest = machine.meter / meterBandCoins * meterBandCoins;
    const std::uint32_t room = std::numeric_limits<std::uint32_t>::max() - lowest;
    return MeterBand{lowest, lowest + std::min(room, meterBandCoins - 1)};
}

MachineKey chartKeyOf(const MachineKey& machine) {
    MachineKey key = machine;
    const auto band = meterBandOf(machine);
    key.meter = band ? band->lowest + (band->highest - band->lowest + 1) / 2 : 0;
    key.progressive = band.has_value();  // where the meter pays nothing, every machine has one chart
    return key;
}

}  // namespace zarvik::trainer
