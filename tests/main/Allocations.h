#pragma once

#include <functional>

namespace tendrio {

/// How often this thread takes memory from the heap during `work`, as the address sanitizer counts it.
int CountAllocations(const std::function<void()>& work);

} // namespace tendrio
