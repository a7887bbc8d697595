#pragma once

#include <string>

#include "platform/async/Task.h"
#include "platform/base/WallClock.h"

namespace tendrio::app {

/// Logs that a piece of work starts and, at the end of its own life, how long that took.
class [[nodiscard]] CodeClock {
public:
    explicit CodeClock(std::string name);
    CodeClock(const CodeClock&) = delete;
    CodeClock& operator=(const CodeClock&) = delete;
    ~CodeClock();

private:
    std::string _name;
    UtcTime _timestamp = WallClock::Now();
};

namespace CodeClockExtensions {

/// The task's own outcome, timed however it ends.
template <class T>
Task<T> Measure(Task<T> task, std::string name) {
    const CodeClock clock(std::move(name));
    co_return co_await task;
}

} // namespace CodeClockExtensions

} // namespace tendrio::app
