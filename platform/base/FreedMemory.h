#pragma once

namespace tendrio {

/// Hands the free pages amid the heap back to the system, which the allocator otherwise keeps once large buffers are
/// gone. It walks the whole heap, so a caller does it now and then, not after every free.
void GiveFreedMemoryBack();

} // namespace tendrio
