// Numbered pieces of work shared out to a few threads; no result may depend on who ran what.
#include "strategy/worker_threads.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace zarvik::strategy {

std::uint32_t hardwareThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

void forEachChunk(std::uint32_t chunkCount, std::uint32_t threads,
                  const std::function<void(std::uint32_t chunk, std::uint32_t worker)>& work) {
    const std::uint32_t workers = std::clamp(threads, 1u, std::max(chunkCount, 1u));
    std::atomic<std::uint32_t> next{0};
    auto run = [&](std::uint32_t worker) {
        for (std::uint32_t chunk = next++; chunk < chunkCount; chunk = next++) work(chunk, worker);
    };
    std::vector<std::jthread> helpers;  // joined on every way out, a failed spawn included
    helpers.reserve(workers - 1);
    for (std::uint32_t worker = 1; worker < workers; ++worker) helpers.emplace_back(run, worker);
    run(0);
}

}  // namespace zarvik::strategy
