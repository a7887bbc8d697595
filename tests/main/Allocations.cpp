/*
 * Measures the heap use of a piece of work through the address sanitizer's allocation hooks, with
 * a count per thread and a largest size shared by all threads.
 */
#include "tests/main/Allocations.h"

#include <atomic>

#include <sanitizer/allocator_interface.h>

namespace tendrio {
namespace {

thread_local int allocations = 0;
std::atomic<bool> isWatchingSizes = false;
std::atomic<std::size_t> largest = 0;

void OnAllocation(const volatile void*, std::size_t bytes) {
    ++allocations;
    if (!isWatchingSizes.load(std::memory_order_relaxed)) return;
    std::size_t seen = largest.load(std::memory_order_relaxed);
    // A failed exchange reloads `seen`, so the loop ends once another thread has stored a size at
    // least as large.
    while (bytes > seen && !largest.compare_exchange_weak(seen, bytes, std::memory_order_relaxed)) {
    }
}

void WatchAllocations() {
    // A static local is initialised once, so later calls do not install the hooks again.
    [[maybe_unused]] static const int Hooks =
        __sanitizer_install_malloc_and_free_hooks(OnAllocation, [](const volatile void*) {});
}

} // namespace

int CountAllocations(const std::function<void()>& work) {
    WatchAllocations();
    const int before = allocations;
    work();
    return allocations - before;
}

std::size_t LargestAllocation(const std::function<void()>& work) {
    WatchAllocations();
    largest = 0;
    isWatchingSizes = true;
    work();
    isWatchingSizes = false;
    return largest;
}

} // namespace tendrio
