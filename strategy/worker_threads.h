// Numbered pieces of work shared out to a few threads; no result may depend on who ran what.
#pragma once

#include <cstdint>
#include <functional>

namespace zarvik::strategy {

// The threads this machine runs at once, at least 1.
std::uint32_t hardwareThreads();

// Calls work(chunk, worker) once for every chunk 0..chunkCount-1, on up to `threads`
// threads (the caller's among them); worker is 0..threads-1 and no two calls with the
// same worker overlap. Returns when every chunk is done.
void forEachChunk(std::uint32_t chunkCount, std::uint32_t threads,
                  const std::function<void(std::uint32_t chunk, std::uint32_t worker)>& work);

}  // namespace zarvik::strategy
