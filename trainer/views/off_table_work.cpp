// The trainer windows' one use of the platform's background service.
#include "trainer/views/off_table_work.h"

#include "platform/platform.h"

namespace zarvik::trainer {

void runOffTable(const std::weak_ptr<const void>& asker, std::function<void()> work, std::function<void()> done) {
    auto whenAskerLives = [asker, done = std::move(done)] {
        if (asker.lock()) done();
    };
    platform::BackgroundWork* background = platform::current().background;
    if (background == nullptr) {
        work();
        whenAskerLives();
        return;
    }
    background->run(std::move(work), std::move(whenAskerLives));
}

}  // namespace zarvik::trainer
