/*
 * Asks the allocator to return free heap pages, keeping no extra padding.
 */
#include "platform/base/FreedMemory.h"

#include <malloc.h>

namespace tendrio {

void GiveFreedMemoryBack() {
    malloc_trim(0);
}

} // namespace tendrio
