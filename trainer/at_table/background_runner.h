// Work handed to the platform's background threads whose completion comes back on the table's
// thread only while its owner lives: a trainer gone with its session hears of nothing.
#pragma once

#include <functional>
#include <memory>

#include "trainer/views/desktop.h"

namespace zarvik::trainer {

class BackgroundRunner {
public:
    void run(std::function<void()> work, std::function<void()> then) {
        std::weak_ptr<int> alive = alive_;
        backgroundWork().run(std::move(work), [alive = std::move(alive), then = std::move(then)] {
            if (alive.lock()) then();
        });
    }

    // Runs the job in the background unless it has run; `then` follows once it has.
    template <typename Job>
    void runJob(const std::shared_ptr<Job>& job, std::function<void()> then) {
        if (job->finished()) return;
        run([job] { job->ensure(); }, std::move(then));
    }

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zarvik::trainer
