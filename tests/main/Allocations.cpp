#include "tests/main/Allocations.h"

#include <sanitizer/allocator_interface.h>

namespace tendrio {
namespace {

thread_local int allocations = 0;

} // namespace

int CountAllocations(const std::function<void()>& work) {
    [[maybe_unused]] static const int Hooks = __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, std::size_t) { ++allocations; }, [](const volatile void*) {});
    const int before = allocations;
    work();
    return allocations - before;
}

} // namespace tendrio
