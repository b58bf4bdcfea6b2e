// One build per variation under a lock, callers waiting on it; the least used ones let go.
#include "trainer/analysis/prepared_games.h"

#include <array>
#include <mutex>

#include "engine/machines.h"

namespace zarvik::trainer {

namespace {

constexpr std::uint32_t keptVariations = 2;  // a few megabytes each

struct Cache {
    std::mutex lock;
    std::array<std::shared_ptr<std::once_flag>, variationCount> builds;
    std::array<std::shared_ptr<const strategy::PreparedGame>, variationCount> games;
    std::array<std::uint64_t, variationCount> lastUse{};
    std::uint64_t uses = 0;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

// Drops the tables of the variations used longest ago; holders keep theirs alive.
void trim(Cache& c) {
    for (;;) {
        std::uint32_t held = 0, oldest = variationCount;
        for (std::uint32_t v = 0; v < variationCount; ++v) {
            if (!c.games[v]) continue;
            ++held;
            if (oldest == variationCount || c.lastUse[v] < c.lastUse[oldest]) oldest = v;
        }
        if (held <= keptVariations) return;
        c.games[oldest].reset();
        c.builds[oldest].reset();
    }
}

}  // namespace

std::shared_ptr<const strategy::PreparedGame> preparedGame(std::uint32_t variation) {
    if (variation >= variationCount) return nullptr;
    Cache& c = cache();
    std::shared_ptr<std::once_flag> build;
    {
        std::lock_guard guard(c.lock);
        c.lastUse[variation] = ++c.uses;
        if (c.games[variation]) return c.games[variation];
        if (!c.builds[variation]) c.builds[variation] = std::make_shared<std::once_flag>();
        build = c.builds[variation];
    }
    std::shared_ptr<const strategy::PreparedGame> made;
    std::call_once(*build, [&] {
        made = std::make_shared<const strategy::PreparedGame>(variation);
        std::lock_guard guard(c.lock);
        c.games[variation] = made;
        trim(c);
    });
    if (made) return made;
    {
        std::lock_guard guard(c.lock);
        if (c.games[variation]) return c.games[variation];
    }
    // Trimmed between another thread's build and this call: build it again.
    return preparedGame(variation);
}

bool preparedGameReady(std::uint32_t variation) {
    if (variation >= variationCount) return false;
    Cache& c = cache();
    std::lock_guard guard(c.lock);
    return c.games[variation] != nullptr;
}

}  // namespace zarvik::trainer
