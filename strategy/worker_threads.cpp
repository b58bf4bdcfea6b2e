// A few worker threads that share out numbered pieces of work; no result may depend on who ran what.
#include "strategy/worker_threads.h"

#include <algorithm>
#include <system_error>

namespace zarvik::strategy {

std::uint32_t hardwareThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

WorkerPool::WorkerPool(std::uint32_t threads) : threads_(std::max(threads, 1u)) {
    if (threads_ == 1) return;
    // Fewer helpers than asked for, even none, only slow the work down: the caller runs
    // whatever chunks are left.
    try {
        starter_ = std::thread([this] {
            helpers_.reserve(threads_ - 1);
            try {
                for (std::uint32_t worker = 1; worker < threads_; ++worker) {
                    {
                        const std::lock_guard lock(mutex_);
                        if (stopping_) return;
                    }
                    helpers_.emplace_back([this, worker] { helperLoop(worker); });
                }
            } catch (const std::system_error&) {
            }
        });
    } catch (const std::system_error&) {
    }
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (starter_.joinable()) starter_.join();
    for (std::thread& helper : helpers_) helper.join();
}

void WorkerPool::runChunks(std::uint32_t worker) {
    // Chunks are handed out one at a time under the lock: each is long next to taking it.
    while (true) {
        std::uint32_t chunk = 0;
        {
            const std::lock_guard lock(mutex_);
            if (nextChunk_ >= chunkCount_) return;
            chunk = nextChunk_++;
        }
        (*work_)(chunk, worker);
    }
}

void WorkerPool::helperLoop(std::uint32_t worker) {
    std::uint64_t seen = 0;
    while (true) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
            if (stopping_) return;
            seen = round_;
            ++busyHelpers_;
        }
        runChunks(worker);
        {
            const std::lock_guard lock(mutex_);
            --busyHelpers_;
        }
        finished_.notify_one();
    }
}

void WorkerPool::forEachChunk(std::uint32_t chunkCount,
                              const std::function<void(std::uint32_t chunk, std::uint32_t worker)>& work) {
    {
        const std::lock_guard lock(mutex_);
        work_ = &work;
        chunkCount_ = chunkCount;
        nextChunk_ = 0;
        ++round_;
    }
    wake_.notify_all();
    runChunks(0);
    // Every chunk is taken; wait for the helpers still running one.
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return busyHelpers_ == 0; });
    work_ = nullptr;
}

}  // namespace zarvik::strategy
