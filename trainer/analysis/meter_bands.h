// The bands of the progressive meter that a machine's chart is made for, so that its lines
// and their numbers stay put while the meter grows with every bet.
#pragma once

#include <cstdint>
#include <optional>

#include "trainer/analysis/machine_key.h"

namespace zarvik::trainer {

// The width of a band, in coins: a band's chart differs little from the best at any meter in it.
inline constexpr std::uint32_t meterBandCoins = 1000;

struct MeterBand {
    std::uint32_t lowest = 0;
    std::uint32_t highest = 0;
    friend bool operator==(const MeterBand&, const MeterBand&) = default;
};

// The band of the machine's meter where the meter enters its pays (a progressive machine at
// five coins); none elsewhere, where one chart serves every meter.
std::optional<MeterBand> meterBandOf(const MachineKey& machine);

// The machine a chart is made for: the meter at the middle of its band, or none where the
// meter pays nothing.
MachineKey chartKeyOf(const MachineKey& machine);

}  // namespace zarvik::trainer
