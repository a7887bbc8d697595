/*
 * Keeps a task's outcome and hands control back to the routines that await it. A routine ends
 * through Retire and a completion source through its own calls; both meet in Finish, which marks
 * the state done before it resumes the awaiters. Awaited completion sources are also listed, so
 * that CancelAwaitedSources can end them.
 */
#include "platform/async/TaskState.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"

namespace tendrio::detail {
namespace {

struct AwaitedSources {
    std::vector<std::shared_ptr<TaskStateBase>> states;
};

} // namespace

TaskStateBase::~TaskStateBase() {
    if (error && !_observed && !IsCancellation(error)) Log::Exception(error);
}

void TaskStateBase::RethrowFailure() {
    _observed = true;
    if (error) std::rethrow_exception(error);
}

void TaskStateBase::Abandon() {
    _observed = true;
    throw OperationCancelled();
}

void TaskStateBase::AddAwaiter(std::coroutine_handle<> awaiter) {
    if (endsFromOutside && _awaiters.empty()) ProcessState<AwaitedSources>().states.push_back(shared_from_this());
    _awaiters.push_back(awaiter);
}

void TaskStateBase::Finish() {
    // An awaiter may drop the last other reference while it runs.
    const auto self = shared_from_this();
    _done = true;
    if (endsFromOutside && !_awaiters.empty()) std::erase(ProcessState<AwaitedSources>().states, self);
    for (const std::coroutine_handle<> awaiter : std::exchange(_awaiters, {})) awaiter.resume();
}

void FinalAwaiter::Retire(std::coroutine_handle<> routine, std::shared_ptr<TaskStateBase> state) noexcept {
    routine.destroy();
    state->Finish();
}

bool CancelAwaitedSources() {
    const auto states = std::exchange(ProcessState<AwaitedSources>().states, {});
    for (const auto& state : states) {
        // Resuming an earlier one may have ended this one already.
        if (state->IsDone()) continue;
        state->error = std::make_exception_ptr(OperationCancelled());
        state->Finish();
    }
    return !states.empty();
}

} // namespace tendrio::detail
