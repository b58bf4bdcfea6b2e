// A few worker threads that share out numbered pieces of work; no result may depend on who ran what.
#include "strategy/worker_threads.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace zarvik::strategy {

std::uint32_t hardwareThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

WorkerPool::WorkerPool(std::uint32_t threads) : threads_(std::max(threads, 1u)) {
    if (threads_ == 1) return;
    // Fewer helpers than asked for, even none, only slow the work down: the caller runs
    // whatever chunks are left.
    try {
        first_ = std::thread([this] { helperLoop(1, threads_); });
    } catch (const std::system_error&) {
    }
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (first_.joinable()) first_.join();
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

void WorkerPool::helperLoop(std::uint32_t worker, std::uint32_t end) {
    // Helpers worker..end-1 are this thread's to start: it hands the upper half of them to
    // a new thread and keeps halving, so that all are up in a few thread starts' time and
    // not one after another. Each joins the ones it started, so they stop in parallel too.
    std::vector<std::thread> started;
    try {
        for (std::uint32_t rest = end; rest > worker + 1;) {
            {
                const std::lock_guard lock(mutex_);
                if (stopping_) break;
            }
            const std::uint32_t half = worker + 1 + (rest - worker - 1) / 2;
            started.emplace_back([this, half, rest] { helperLoop(half, rest); });
            rest = half;
        }
    } catch (const std::system_error&) {
    }
    std::uint64_t seen = 0;
    while (true) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
            if (stopping_) break;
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
    for (std::thread& helper : started) helper.join();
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
