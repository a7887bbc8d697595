#pragma once

#include <cstddef>
#include <functional>

namespace tendrio {

/// How often this thread takes memory from the heap during `work`, as the address sanitizer counts it.
int CountAllocations(const std::function<void()>& work);

/// The most that any thread took from the heap at once during `work`, as the address sanitizer sees it.
std::size_t LargestAllocation(const std::function<void()>& work);

} // namespace tendrio
