// Background work on real threads for benchmarks that drive the game on the recording
// platform, handed back to a loop that stands for the event loop.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/background_work.h"

namespace zarvik::bench {

class ThreadedWork final : public platform::BackgroundWork {
public:
    void run(std::function<void()> work, std::function<void()> done) override {
        {
            std::lock_guard lock(mutex_);
            ++running_;
        }
        std::thread([this, work = std::move(work), done = std::move(done)] {
            work();
            std::lock_guard lock(mutex_);
            finished_.push_back(done);
            --running_;
            wake_.notify_all();
        }).detach();
    }

    // The event loop: runs the completions handed back until `until` holds.
    template <typename Until>
    void runLoopUntil(Until until) {
        while (!until()) {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return !finished_.empty() || running_ == 0; });
            if (finished_.empty()) return;
            auto done = std::move(finished_.front());
            finished_.pop_front();
            lock.unlock();
            done();
        }
    }
    void settle() {
        runLoopUntil([] { return false; });
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> finished_;
    int running_ = 0;
};

}  // namespace zarvik::bench
