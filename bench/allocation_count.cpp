// The benchmarks' counting allocator: every operator new and delete of the benchmark program
// goes through malloc and is counted by the size malloc gives the block, so a benchmark can ask
// for the most heap bytes a piece of work held at once beyond what was held before it.
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench_support.h"

namespace varko::bench {
namespace {

// `held` is the running total of live bytes and `peak` the highest value it has had since the last
// start. Every thread shares both; relaxed order is enough because no other data is published
// through them.
struct HeapCount {
    std::atomic<long long> held{0};
    std::atomic<long long> peak{0};
};

// A local static is ready at the first allocation, even one made by a static initializer
// elsewhere. Building it allocates nothing, so it can't call back into operator new.
HeapCount& heap_count() {
    static HeapCount count;
    return count;
}

void* counted(void* block) {
    if (block == nullptr) throw std::bad_alloc();
    HeapCount& count = heap_count();
    const long long held = count.held.fetch_add(static_cast<long long>(malloc_usable_size(block)),
                                                std::memory_order_relaxed) +
                           static_cast<long long>(malloc_usable_size(block));
    long long peak = count.peak.load(std::memory_order_relaxed);
    // A failed exchange reloads `peak`, so the loop ends once this total is stored or another
    // thread has stored one as high. With held 900 and peak 700, a rival's 1000 makes the exchange
    // fail and the loop stop.
    while (held > peak &&
           !count.peak.compare_exchange_weak(peak, held, std::memory_order_relaxed)) {
    }
    return block;
}

void released(void* block) {
    if (block == nullptr) return;
    // The size must be read before the free. It is the same figure `counted` added, so no size has
    // to be kept per block.
    heap_count().held.fetch_sub(static_cast<long long>(malloc_usable_size(block)),
                                std::memory_order_relaxed);
    std::free(block);
}

}  // namespace

// Pulls the shared peak down to what is held now. From 500 held, a rise to 800 makes `bytes`
// return 300, even after the blocks are freed. Another HeapPeak's start resets the same peak, so
// measurements must not overlap.
void HeapPeak::start() {
    HeapCount& count = heap_count();
    start_ = count.held.load(std::memory_order_relaxed);
    count.peak.store(start_, std::memory_order_relaxed);
}

long long HeapPeak::bytes() const {
    return heap_count().peak.load(std::memory_order_relaxed) - start_;
}

}  // namespace varko::bench

void* operator new(std::size_t size) {
    // malloc may answer a size of 0 with null, which `counted` would take for exhausted memory.
    return varko::bench::counted(std::malloc(size == 0 ? 1 : size));
}
void* operator new[](std::size_t size) {
    return varko::bench::counted(std::malloc(size == 0 ? 1 : size));
}
void* operator new(std::size_t size, std::align_val_t align) {
    const auto alignment = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment for aligned_alloc: 100 bytes at 64 become 163 / 64
    // * 64 = 128.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    return varko::bench::counted(std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded));
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
void operator delete(void* block) noexcept {
    varko::bench::released(block);
}
void operator delete[](void* block) noexcept {
    varko::bench::released(block);
}
void operator delete(void* block, std::size_t) noexcept {
    varko::bench::released(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    varko::bench::released(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    varko::bench::released(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    varko::bench::released(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    varko::bench::released(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    varko::bench::released(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    varko::bench::released(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    varko::bench::released(block);
}
