// A few worker threads that share out numbered pieces of work; no result may depend on who ran what.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace zarvik::strategy {

// The threads this machine runs at once, at least 1.
std::uint32_t hardwareThreads();

// Starting a thread can cost a good part of a millisecond, so one pool serves a whole
// analysis, and its helpers are started by one another while the caller already works:
// each joins the work in progress when it is up. Not itself shared between threads: one
// caller runs work on it at a time.
class WorkerPool {
public:
    explicit WorkerPool(std::uint32_t threads);  // the caller's thread counts as one of them
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    std::uint32_t threads() const { return threads_; }

    // Calls work(chunk, worker) once for every chunk 0..chunkCount-1; worker is
    // 0..threads()-1 and no two calls with the same worker overlap. Returns when every
    // chunk is done. The work must not throw.
    void forEachChunk(std::uint32_t chunkCount, const std::function<void(std::uint32_t chunk, std::uint32_t worker)>& work);

private:
    void runChunks(std::uint32_t worker);
    void helperLoop(std::uint32_t worker, std::uint32_t end);  // also starts helpers worker+1..end-1

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    const std::function<void(std::uint32_t, std::uint32_t)>* work_ = nullptr;
    std::uint32_t chunkCount_ = 0;
    std::uint32_t nextChunk_ = 0;
    std::uint64_t round_ = 0;
    std::uint32_t busyHelpers_ = 0;
    bool stopping_ = false;
    std::uint32_t threads_;
    std::thread first_;  // helper 1, which starts the others
};

}  // namespace zarvik::strategy
