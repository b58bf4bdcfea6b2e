// Milliseconds since the system started.
#pragma once

#include <cstdint>

namespace zarvik::platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint32_t tickCount() = 0;
};

// The system's own clock.
std::uint32_t systemTickCount();

}  // namespace zarvik::platform
