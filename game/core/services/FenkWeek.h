#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/base/Math.h"
#include "platform/base/WallClock.h"

/// Weekly boards, bests and ghosts are keyed by the number of whole weeks since a fixed Monday, counted in UTC, so that
/// all devices agree on when a week turns without asking a server.
namespace tendrio::game::FenkWeek {

/// Week 0 began on Monday, 5 January 1970.
inline constexpr std::int64_t AnchorMs = 345'600'000;
inline constexpr std::int64_t WeekMs = 604'800'000;

constexpr std::int64_t ToUnixMs(UtcTime time) {
    return time.time_since_epoch().count();
}
constexpr int IndexAtMs(std::int64_t unixMs) {
    return SaturatingCast<int>(SaturatingAdd(unixMs, -AnchorMs) / WeekMs);
}
constexpr int IndexAt(UtcTime time) {
    return IndexAtMs(ToUnixMs(time));
}
constexpr UtcTime StartOf(int index) {
    return UtcTime(std::chrono::milliseconds(AnchorMs + index * WeekMs));
}
constexpr UtcTime EndOf(int index) {
    return StartOf(index) + std::chrono::milliseconds(WeekMs);
}

inline int Current() {
    return IndexAt(WallClock::Now());
}

inline std::chrono::milliseconds Remaining() {
    const UtcTime now = WallClock::Now();
    return EndOf(IndexAt(now)) - now;
}

/// The boards take a week's scores while it is the current week or one beside it, since clocks disagree a little and a
/// week may turn while a submit is on its way.
inline constexpr int WeeksAside = 1;
inline int OldestOpen() {
    return Current() - WeeksAside;
}

/// The name of that week's board documents.
inline std::string DocId(int index) {
    return std::to_string(index);
}

} // namespace tendrio::game::FenkWeek
