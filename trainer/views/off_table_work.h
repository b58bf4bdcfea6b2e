// Work the trainer hands off the table's thread, such as an analysis or reading a long record:
// run by the platform's background service, its result brought back to the table's thread,
// and dropped there when whoever asked for it has gone.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace zarvik::trainer {

// Runs `work` on a background thread, then `done` on the table's thread unless `asker` has
// expired meanwhile. Without a platform to run it on, both run at once.
void runOffTable(const std::weak_ptr<const void>& asker, std::function<void()> work, std::function<void()> done);

// The same for work with a result, handed to `done`.
template <typename Result>
void runOffTable(const std::weak_ptr<const void>& asker, std::function<Result()> work,
                 std::function<void(Result)> done) {
    auto result = std::make_shared<std::optional<Result>>();
    runOffTable(
        asker, [result, work = std::move(work)] { result->emplace(work()); },
        [result, done = std::move(done)] {
            if (*result) done(std::move(**result));
        });
}

// Work of one owner, whose completions it hears of only while it lives: a trainer gone with
// its session hears of nothing.
class BackgroundRunner {
public:
    void run(std::function<void()> work, std::function<void()> then) {
        runOffTable(alive_, std::move(work), std::move(then));
    }

    // Runs the job in the background unless it has run; `then` follows once it has.
    template <typename Job>
    void runJob(const std::shared_ptr<Job>& job, std::function<void()> then) {
        if (job->finished()) return;
        run([job] { job->ensure(); }, std::move(then));
    }

private:
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace zarvik::trainer
