#pragma once

#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"
#include "platform/async/Time.h"

/// What routines wait for. A wait goes on while its owner is inactive. It throws OperationCancelled at once for a token
/// that is already cancelled, and otherwise on the frame after the cancellation.
namespace tendrio {

/// `co_await NextFrame(token)` allocates nothing.
class [[nodiscard]] NextFrame {
public:
    explicit NextFrame(CancellationToken token = {}) : _token(std::move(token)) {}

    bool await_ready() const { return _token.IsCancellationRequested(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> routine) {
        _owner = &routine.promise().owner;
        Scheduler::Park(routine, _stopping);
    }
    void await_resume() const {
        if (_stopping || _token.IsCancellationRequested() || (_owner && _owner->IsGone()))
            throw OperationCancelled(_token);
    }

private:
    CancellationToken _token;
    const detail::RoutineOwner* _owner = nullptr;
    bool _stopping = false;
};

/// Both last at least until the next frame.
[[nodiscard]] Task<> Delay(float scaledSeconds, CancellationToken token = {});
[[nodiscard]] Task<> DelayRealtime(float seconds, CancellationToken token = {});

/// Asks now, and then once a frame.
[[nodiscard]] Task<> WaitUntil(std::function<bool()> condition, CancellationToken token = {});

/// Ends when all have ended, or with the first failure as soon as there is one.
[[nodiscard]] Task<> WhenAll(std::vector<Task<>> tasks);

/// Tells whether the task was cancelled, in place of throwing that.
[[nodiscard]] Task<bool> SuppressCancellation(Task<> task);

/// Calls `callback` with the task once that has ended, however it did.
template <class T, class F>
Task<> WhenDone(Task<T> task, F callback) {
    try {
        co_await task;
    } catch (...) {
        // The callback finds it in the task.
    }
    callback(task);
}

/// The task without its value, to pass to WhenAll beside others.
template <class T>
[[nodiscard]] Task<> WithoutResult(Task<T> task) {
    co_await task;
}

class TimeoutError : public std::runtime_error {
public:
    explicit TimeoutError(float seconds);
};

namespace detail {
Task<> AwaitWithin(Task<> task, std::optional<float> seconds, CancellationToken token);
}

/// The task's outcome, or TimeoutError after that much real time. The task itself goes on, and its late outcome is
/// dropped.
template <class T>
[[nodiscard]] Task<T> WithTimeout(Task<T> task, float seconds, CancellationToken token = {}) {
    co_await detail::AwaitWithin(WithoutResult(task), seconds, token);
    co_return task.Result();
}

/// The task's outcome, unless the token is cancelled first, which ends this wait inside Cancel. The task itself goes
/// on.
template <class T>
[[nodiscard]] Task<T> WithCancellation(Task<T> task, CancellationToken token) {
    co_await detail::AwaitWithin(WithoutResult(task), std::nullopt, token);
    co_return task.Result();
}

} // namespace tendrio
