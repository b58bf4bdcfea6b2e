// The bytes held through operator new and their peak since a mark: the memory one case needs
// on top of what was held before it. Include it in one file of a benchmark program only, as
// it replaces the program's operator new and delete.
#pragma once

#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace zarvik::bench {

inline std::atomic<std::int64_t> heldBytes{0};
inline std::atomic<std::int64_t> peakBytes{0};

// From now on the peak is counted afresh.
inline void markHeapPeak() { peakBytes.store(heldBytes.load()); }

// The peak since the mark, above what was held at the mark.
class HeapPeak {
public:
    HeapPeak() : base_(heldBytes.load()) { markHeapPeak(); }
    double megabytes() const { return static_cast<double>(peakBytes.load() - base_) / (1024.0 * 1024.0); }

private:
    std::int64_t base_;
};

inline void* countedAllocation(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    const auto held = heldBytes.fetch_add(static_cast<std::int64_t>(malloc_usable_size(block))) +
                      static_cast<std::int64_t>(malloc_usable_size(block));
    for (auto peak = peakBytes.load(); held > peak && !peakBytes.compare_exchange_weak(peak, held);) {
    }
    return block;
}

inline void countedRelease(void* block) {
    if (block == nullptr) return;
    heldBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)));
    std::free(block);
}

}  // namespace zarvik::bench

void* operator new(std::size_t size) { return zarvik::bench::countedAllocation(size); }
void* operator new[](std::size_t size) { return zarvik::bench::countedAllocation(size); }
void operator delete(void* block) noexcept { zarvik::bench::countedRelease(block); }
void operator delete[](void* block) noexcept { zarvik::bench::countedRelease(block); }
void operator delete(void* block, std::size_t) noexcept { zarvik::bench::countedRelease(block); }
void operator delete[](void* block, std::size_t) noexcept { zarvik::bench::countedRelease(block); }
