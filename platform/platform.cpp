// The platform in use.
#include "platform/platform.h"

namespace zarvik::platform {

namespace {
Platform installed;
}

Platform& current() { return installed; }

void install(const Platform& platform) { installed = platform; }

}  // namespace zarvik::platform
