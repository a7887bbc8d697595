/*
 * Builds the longer waits from NextFrame and completion sources. Delays and WaitUntil loop frame
 * by frame, while WhenAll and AwaitWithin start helper routines that race to end one shared
 * source: the first attempt wins, and later ones change nothing.
 */
#include "platform/async/Waits.h"

#include <fmt/core.h>

namespace tendrio {
namespace {

Task<> DelayOn(bool unscaled, float seconds, CancellationToken token) {
    double waited = 0;
    // Waits before it compares, so 0 seconds still takes a frame; 0.25 s at 0.1 s a frame ends
    // after the third.
    do {
        co_await NextFrame(token);
        waited += Time::DeltaTime(unscaled);
    } while (waited < seconds);
}

/// Counts the task off, or ends `all` with its failure.
Task<> Report(Task<> task, CompletionSource<> all, std::shared_ptr<std::size_t> remaining) {
    try {
        co_await task;
        if (--*remaining == 0) all.TrySetResult();
    } catch (...) {
        all.TrySetException(std::current_exception());
    }
}

Task<> FailAfter(float seconds, CompletionSource<> outcome) {
    // Stops early once the outcome is there, and the attempt below then does nothing.
    for (const double deadline = Time::Realtime() + seconds; !outcome.IsDone() && Time::Realtime() < deadline;) {
        co_await NextFrame();
    }
    outcome.TrySetException(std::make_exception_ptr(TimeoutError(seconds)));
}

} // namespace

Task<> Delay(float scaledSeconds, CancellationToken token) {
    return DelayOn(false, scaledSeconds, std::move(token));
}
Task<> DelayRealtime(float seconds, CancellationToken token) {
    return DelayOn(true, seconds, std::move(token));
}

Task<> WaitUntil(std::function<bool()> condition, CancellationToken token) {
    // Without this, a condition that holds at once would hide the cancelled token.
    token.ThrowIfCancellationRequested();
    while (!condition()) co_await NextFrame(token);
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    const CompletionSource<> all;
    const auto remaining = std::make_shared<std::size_t>(tasks.size());
    // With no tasks, no Report would ever count down to 0.
    if (tasks.empty()) all.TrySetResult();
    for (const Task<>& task : tasks) Report(task, all, remaining);
    return all.GetTask();
}

Task<bool> SuppressCancellation(Task<> task) {
    try {
        co_await task;
        co_return false;
    } catch (const OperationCancelled&) {
        co_return true;
    }
}

TimeoutError::TimeoutError(float seconds) : std::runtime_error(fmt::format("No answer within {} s", seconds)) {}

Task<> detail::AwaitWithin(Task<> task, std::optional<float> seconds, CancellationToken token) {
    const CompletionSource<> outcome;
    const Subscription cancelling = token.Register([outcome, token] { outcome.TrySetCancelled(token); });
    // A count of 1 lets this single task end the outcome.
    Report(task, outcome, std::make_shared<std::size_t>(1));
    if (seconds) FailAfter(*seconds, outcome);
    co_await outcome.GetTask();
}

} // namespace tendrio
