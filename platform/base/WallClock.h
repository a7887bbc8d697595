#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace tendrio {

using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;

/// The calendar's time. Under a hand-driven clock it moves with the frames. Any thread may read it.
namespace WallClock {

UtcTime Now();
inline std::int64_t UnixMilliseconds() {
    return Now().time_since_epoch().count();
}
inline std::int64_t UnixSeconds() {
    return UnixMilliseconds() / 1000;
}

/// Holds the clock at a time; none gives it back to the system.
void Set(std::optional<UtcTime> time);

} // namespace WallClock
} // namespace tendrio
