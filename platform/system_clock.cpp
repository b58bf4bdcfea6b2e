// The system's millisecond tick count, from the time since boot.
#include <time.h>

#include "platform/clock.h"

namespace zarvik::platform {

std::uint32_t systemTickCount() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}

}  // namespace zarvik::platform
