// Work on a background thread whose completion is handed back to the main thread.
#pragma once

#include <functional>

namespace zarvik::platform {

class BackgroundWork {
public:
    virtual ~BackgroundWork() = default;
    // Runs `work` on a background thread, then `done` on the main thread from the event loop.
    // What `done` draws goes on screen as after any other event the game handles.
    virtual void run(std::function<void()> work, std::function<void()> done) = 0;
};

}  // namespace zarvik::platform
