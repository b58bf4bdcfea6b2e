// A machine and bet as the analyses key them: the variation, the coins bet and the meter.
#pragma once

#include <cstdint>

namespace zarvik::trainer {

struct MachineKey {
    std::uint32_t variation = 0;
    std::uint32_t coins = 1;  // 1..5
    std::uint32_t meter = 0;  // the progressive meter the pays are taken at: 0 without Progressive
    bool progressive = false;
    friend bool operator==(const MachineKey&, const MachineKey&) = default;
};

}  // namespace zarvik::trainer
