// A few worker threads that share out numbered pieces of work; no result may depend on who ran what.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zarvik::strategy {

// The threads this machine runs at once, at least 1.
std::uint32_t hardwareThreads();

// Starting a thread can cost a good part of a millisecond, so one pool serves a whole
// analysis. Not itself shared between threads: one caller runs work on it at a time.
class WorkerPool {
public:
    explicit WorkerPool(std::uint32_t threads);  // the caller's thread counts as one of them
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    std::uint32_t threads() const { return static_cast<std::uint32_t>(helpers_.size()) + 1; }

    // Calls work(chunk, worker) once for every chunk 0..chunkCount-1; worker is
    // 0..threads()-1 and no two calls with the same worker overlap. Returns when every
    // chunk is done. The work must not throw.
    void forEachChunk(std::uint32_t chunkCount, const std::function<void(std::uint32_t chunk, std::uint32_t worker)>& work);

private:
    void stop();
    void runChunks(std::uint32_t worker);
    void helperLoop(std::uint32_t worker);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    const std::function<void(std::uint32_t, std::uint32_t)>* work_ = nullptr;
    std::uint32_t chunkCount_ = 0;
    std::uint32_t nextChunk_ = 0;
    std::uint64_t round_ = 0;
    std::uint32_t busyHelpers_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> helpers_;
};

}  // namespace zarvik::strategy
