// The real platform, built for main without exposing Qt or SDL: the application, the
// drawing, the window, the sounds, the built-in resources and the clock.
#pragma once

#include <memory>

#include "platform/game_folder_claim.h"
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

    // From now on, another start that asks through the claim brings the main window to the
    // front; null stops that. The claim must outlive the asking.
    void bringForwardWhenAsked(GameFolderClaim* claim);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zarvik::platform
