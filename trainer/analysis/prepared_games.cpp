// One build per variation behind a once flag; the finished tables published for lock-free reads.
#include "trainer/analysis/prepared_games.h"

#include <array>
#include <atomic>
#include <mutex>

#include "engine/machines.h"

namespace zarvik::trainer {

namespace {

// Holds one slot per variation for a once flag, the tables and a ready flag, in a single instance
// shared by all threads. preparedGame() builds under the once flag, while preparedGameReady() only
// reads the atomic and starts no build.
struct Cache {
    std::array<std::once_flag, variationCount> builds;
    std::array<std::shared_ptr<const strategy::PreparedGame>, variationCount> games;
    std::array<std::atomic<bool>, variationCount> ready{};
};

Cache& cache() {
    static Cache instance;
    return instance;
}

}  // namespace

std::shared_ptr<const strategy::PreparedGame> preparedGame(std::uint32_t variation) {
    if (variation >= variationCount) return nullptr;
    Cache& c = cache();
    // If the build throws, the once flag stays unset and the next caller tries again.
    std::call_once(c.builds[variation], [&] {
        c.games[variation] = std::make_shared<const strategy::PreparedGame>(variation);
        // Stored after the pointer, so a reader that sees true knows the build is complete.
        c.ready[variation].store(true, std::memory_order_release);
    });
    return c.games[variation];
}

bool preparedGameReady(std::uint32_t variation) {
    return variation < variationCount && cache().ready[variation].load(std::memory_order_acquire);
}

}  // namespace zarvik::trainer
