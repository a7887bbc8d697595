/*
 * Serves the held time if there is one, otherwise the system's, rounded down to milliseconds.
 */
#include "platform/base/WallClock.h"

#include <atomic>

namespace tendrio::WallClock {
namespace {

constexpr UtcTime NotHeld = UtcTime::min();
std::atomic<UtcTime> held = NotHeld;

} // namespace

UtcTime Now() {
    // Loaded once, so that a concurrent `Set` cannot slip `NotHeld` into the result.
    const UtcTime time = held;
    return time != NotHeld ? time : std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

void Set(std::optional<UtcTime> time) {
    held = time.value_or(NotHeld);
}

} // namespace tendrio::WallClock
