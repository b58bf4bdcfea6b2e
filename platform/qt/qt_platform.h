// The real platform, built for main without exposing Qt or SDL: the application, the
// drawing, the window, the sounds, the built-in resources and the clock.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace zarvik::platform {

class QtPlatformHost {
public:
    QtPlatformHost(int& argc, char** argv);
    ~QtPlatformHost();
    QtPlatformHost(const QtPlatformHost&) = delete;
    QtPlatformHost& operator=(const QtPlatformHost&) = delete;

    // The pieces, owned by the host and valid while it lives.
    Platform platform();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zarvik::platform
