#pragma once

#include <exception>
#include <string>
#include <vector>

#include "app/config/BuildEnvironment.h"
#include "app/config/LocalGameError.h"
#include "framework/core/Response.h"
#include "platform/base/WallClock.h"

namespace tendrio::app {

/// How a step fails with a code of its choice by throwing.
class LocalGameException : public std::exception {
public:
    explicit LocalGameException(LocalGameError error) : _error(error) {}

    LocalGameError Error() const { return _error; }
    const char* what() const noexcept override { return "A step of the app failed"; }

private:
    LocalGameError _error;
};

/// Turns what is thrown into the app's error code.
namespace BackendExtensions {

/// Failures of the network are a `Timeout` and a warning. All else is logged as an exception and reported as a crash.
LocalGameError ToError(const std::exception_ptr& error = std::current_exception());
/// Looks at nested errors too. Every error of the cloud clients counts.
bool IsNetworkError(const std::exception_ptr& error);

/// Never throws: even a cancellation becomes a code. To stay cancellable, wrap the result in `WithCancellation`.
Task<Response<LocalGameError>> CatchError(Task<> task);

template <class T>
Task<Response<T, LocalGameError>> CatchError(Task<T> task) {
    try {
        co_return co_await task;
    } catch (...) {
        co_return ToError();
    }
}

/// Ends with the first error or exception, leaving the other tasks to run on; else when all have succeeded.
Task<Response<LocalGameError>> FirstErrorOf(const std::vector<Task<Response<LocalGameError>>>& tasks);

/// Waits for at most that many scaled seconds, after which the task runs on by itself.
Task<> TryAwaitOrForget(Task<> task, float timeout);

/// "release", "development" and so on.
std::string ToID(BuildEnvironmentType environment);

template <class Duration>
UtcTime ToFirebaseTimeStamp(std::chrono::sys_time<Duration> date) {
    return std::chrono::floor<UtcTime::duration>(date);
}

} // namespace BackendExtensions

} // namespace tendrio::app
