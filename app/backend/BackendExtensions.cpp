/*
 * Turns exceptions into the app's error codes and offers ways to wait on tasks. CatchError passes
 * whatever a task throws to ToError, which reports it to the crash service first and then picks a
 * code by fixed precedence: a code chosen by the thrower, a server over its limit, network
 * trouble, and Unknown for the rest. The helpers behind it rethrow the stored exception to inspect
 * its type, and two of them recurse into nested exceptions.
 */
#include "app/backend/BackendExtensions.h"

#include <algorithm>

#include "app/backend/diagnostics/CrashlyticsService.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/async/Waits.h"
#include "platform/base/Strings.h"
#include "platform/cloud/Vocabulary.h"
#include "platform/scene/Application.h"

namespace tendrio::app {
namespace {

constexpr std::string_view NetworkWords[] = {
    "clouderror",           "network error",          "timeout",
    "unreachable host",     "interrupted connection", "NameResolutionFailure",
    "NetworkIsUnreachable", "connection reset",       "unavailable",
};

constexpr std::errc SocketErrors[] = {
    std::errc::connection_aborted, std::errc::connection_refused, std::errc::connection_reset,
    std::errc::host_unreachable,   std::errc::network_down,       std::errc::network_unreachable,
    std::errc::not_connected,      std::errc::timed_out,
};

bool ComesFromNetwork(const std::exception& error) {
    if (dynamic_cast<const cloud::CloudError*>(&error) || dynamic_cast<const TimeoutError*>(&error)) return true;
    const auto* system = dynamic_cast<const std::system_error*>(&error);
    // Comparing an error_code with an errc tests for equivalence, so a platform's own code matches
    // its portable condition.
    if (system && std::ranges::any_of(SocketErrors, [&](std::errc code) { return system->code() == code; }))
        return true;
    // An exception of any other type counts as a network error when its text contains one of the
    // words, so a new word widens what ToError calls a Timeout.
    return std::ranges::any_of(NetworkWords, [&](auto word) { return ContainsIgnoreCase(error.what(), word); });
}

// Looks at the thrown exception only; a LocalGameException nested inside another one isn't found.
std::optional<LocalGameError> ChosenCode(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const LocalGameException& chosen) {
        return chosen.Error();
    } catch (...) {
        return std::nullopt;
    }
}

/// A refusal that says the server was reached: telling the player to check the connection would mislead.
bool IsServerOverLimit(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const cloud::CloudError& refusal) {
        return refusal.Code() == cloud::ErrorCode::ResourceExhausted;
    } catch (const std::exception& thrown) {
        const auto* outer = dynamic_cast<const std::nested_exception*>(&thrown);
        // nested_ptr() is null when the wrapper was built outside a handler, and rethrowing a null
        // pointer is not allowed.
        return outer && outer->nested_ptr() && IsServerOverLimit(outer->nested_ptr());
    } catch (...) {
        return false;
    }
}

void ReportToCrashlytics(const std::exception_ptr& error, bool network) {
    auto* crashlytics = DependencyLocator::TryResolve<CrashlyticsService>();
    if (!crashlytics) return;
    if (network) {
        crashlytics->Log("[Network Error Filtered] " + MessageOf(error));
    } else {
        crashlytics->LogException(error);
    }
}

} // namespace

bool BackendExtensions::IsNetworkError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        const auto* outer = dynamic_cast<const std::nested_exception*>(&thrown);
        return ComesFromNetwork(thrown) || (outer && outer->nested_ptr() && IsNetworkError(outer->nested_ptr()));
    } catch (...) {
        return false;
    }
}

LocalGameError BackendExtensions::ToError(const std::exception_ptr& error) {
    // Quitting cancels every call that is under way, and that is nobody's fault.
    if (IsCancellation(error) && Application::Get().ExitToken().IsCancellationRequested())
        return LocalGameError::Unknown;

    const bool network = IsNetworkError(error);
    // Done before a code is picked, so chosen codes and over-limit refusals are reported too.
    ReportToCrashlytics(error, network);
    if (const auto code = ChosenCode(error)) return *code;
    // Must precede the network branch: a CloudError also counts as a network error, so
    // ResourceExhausted would otherwise come out as Timeout instead of ServerBusy.
    if (IsServerOverLimit(error)) {
        Log::Warning("[Backend] The server refuses for now: " + MessageOf(error));
        return LocalGameError::ServerBusy;
    }
    if (network) {
        Log::Warning("[Backend] Suppressed non-fatal network exception: " + MessageOf(error));
        return LocalGameError::Timeout;
    }
    Log::Exception(error);
    return LocalGameError::Unknown;
}

Task<Response<LocalGameError>> BackendExtensions::CatchError(Task<> task) {
    try {
        co_await task;
        co_return true;
    } catch (...) {
        co_return ToError();
    }
}

Task<Response<LocalGameError>> BackendExtensions::FirstErrorOf(
    const std::vector<Task<Response<LocalGameError>>>& tasks) {
    const CompletionSource<Response<LocalGameError>> outcome;
    const auto remaining = std::make_shared<std::size_t>(tasks.size());
    // With no tasks no callback would ever run, and the returned task would never end.
    if (tasks.empty()) outcome.TrySetResult(true);
    for (const auto& task : tasks) {
        WhenDone(task, [outcome, remaining](const auto& done) {
            try {
                // An error ends the wait without lowering the count, so the count can't reach zero
                // after one. Three successes take it from 3 to 2, 1 and 0, and the third sets the
                // result.
                if (done.Result().IsError() || --*remaining == 0) outcome.TrySetResult(done.Result());
            } catch (...) {
                outcome.TrySetException(std::current_exception());
            }
        });
    }
    return outcome.GetTask();
}

Task<> BackendExtensions::TryAwaitOrForget(Task<> task, float timeout) {
    const double deadline = Time::Now() + timeout;
    while (!task.IsDone() && Time::Now() < deadline) co_await NextFrame();
    // Passes on the failure of a task that ended in time; one that fails later is not seen here.
    if (task.IsDone()) task.Result();
}

std::string BackendExtensions::ToID(BuildEnvironmentType environment) {
    return ToLower(NameOf(environment));
}

} // namespace tendrio::app
