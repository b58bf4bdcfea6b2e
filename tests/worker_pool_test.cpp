// The worker pool: every chunk run once, workers numbered within the pool and never run twice at once.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "strategy/worker_threads.h"

namespace zarvik::strategy {

namespace {

TEST(WorkerPool, EveryChunkOnceAndNoWorkerTwiceAtATime) {
    for (const std::uint32_t threads : {1u, 2u, 3u, 7u, 15u, 64u}) {
        WorkerPool pool(threads);
        ASSERT_EQ(pool.threads(), threads);
        for (const std::uint32_t chunkCount : {1u, 5u, 1000u}) {  // rounds one after another on one pool
            std::vector<std::atomic<int>> runs(chunkCount);
            std::vector<std::atomic<int>> busy(threads);
            std::atomic<bool> badWorker = false;
            std::atomic<bool> overlapped = false;
            pool.forEachChunk(chunkCount, [&](std::uint32_t chunk, std::uint32_t worker) {
                if (worker >= threads) {
                    badWorker = true;
                    return;
                }
                if (busy[worker]++ != 0) overlapped = true;
                ++runs[chunk];
                --busy[worker];
            });
            EXPECT_FALSE(badWorker) << threads << " threads";
            EXPECT_FALSE(overlapped) << threads << " threads";
            for (std::uint32_t chunk = 0; chunk < chunkCount; ++chunk) {
                EXPECT_EQ(runs[chunk], 1) << "chunk " << chunk << " of " << chunkCount << ", " << threads << " threads";
            }
        }
    }
}

// A pool may end while its helpers are still starting one another.
TEST(WorkerPool, EndsCleanlyAtOnce) {
    for (int i = 0; i < 20; ++i) {
        WorkerPool pool(16);
        if (i % 2 == 0) {
            std::atomic<int> chunks = 0;
            pool.forEachChunk(3, [&](std::uint32_t, std::uint32_t) { ++chunks; });
            EXPECT_EQ(chunks, 3);
        }
    }
}

}  // namespace

}  // namespace zarvik::strategy
