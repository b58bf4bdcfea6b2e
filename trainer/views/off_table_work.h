// Work the trainer's windows hand off the table's thread, such as reading a long record: run
// by the platform's background service, its result brought back to the table's thread, and
// dropped there when the window that asked for it has gone.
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

}  // namespace zarvik::trainer
