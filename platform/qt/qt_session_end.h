// The ways a desktop ends a program without asking it (SIGTERM, SIGHUP, SIGINT, the session
// manager's logout) become one request to the game to save its session and end.
#pragma once

#include <functional>
#include <memory>

namespace zarvik::platform {

class SessionEndWatch {
public:
    // `endSession` is called from the event loop; it returns false when no game is there to
    // save, and the signal then ends the program as it would have without the watch.
    explicit SessionEndWatch(std::function<bool()> endSession);
    ~SessionEndWatch();
    SessionEndWatch(const SessionEndWatch&) = delete;
    SessionEndWatch& operator=(const SessionEndWatch&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zarvik::platform
