/*
 * Wraps a stage of work so that its start, its end and its duration reach analytics. The database
 * variant runs through the plain one and differs only in how it picks the closing status.
 */
#include "app/startup/StageTracking.h"

#include "app/analytics/AnalyticsService.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/async/Waits.h"
#include "platform/base/TypeName.h"

namespace tendrio::app {
namespace {

void Report(std::string_view stage, std::string_view status, double seconds, std::string_view errorType = {}) {
    DependencyLocator::Resolve<AnalyticsService>().SendStartupStageEvent(stage, status, seconds, errorType);
}

std::string StatusOf(const CompletionStatus& completionStatus) {
    return completionStatus ? completionStatus() : "completed";
}

} // namespace

Task<> TrackStartupStage(std::string stage, std::function<Task<>()> action, CompletionStatus completionStatus) {
    // The start time is captured when the lambda is made, so each call gives the seconds since the
    // stage began.
    const auto elapsed = [start = Time::Realtime()] { return Time::Realtime() - start; };
    Report(stage, "started", 0);
    try {
        co_await action();
    } catch (const OperationCancelled&) {
        // A cancellation gets its own status, apart from failures, and still reaches the caller.
        Report(stage, "cancelled", elapsed());
        throw;
    } catch (const std::exception& error) {
        Report(stage, "failed", elapsed(), TypeName(typeid(error)));
        throw;
    }
    Report(stage, StatusOf(completionStatus), elapsed());
}

Task<Response<LocalGameError>> TrackDatabaseStage(std::string stage,
                                                  std::function<Task<Response<LocalGameError>>()> action,
                                                  CompletionStatus completionStatus) {
    std::optional<Task<Response<LocalGameError>>> step;
    // An answered error is no exception, so the stage closes by the normal path and the status
    // function has to look for it. The task is kept in `step` because the tracker takes a `Task<>`
    // and drops the result, which is needed here and in the return.
    co_await TrackStartupStage(
        stage, [&] { return WithoutResult(step.emplace(action())); },
        [&] { return step->Result().IsError() ? NameOf(step->Result().Error()) : StatusOf(completionStatus); });
    co_return step->Result();
}

} // namespace tendrio::app
