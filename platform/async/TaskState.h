#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/async/Cancellation.h"
#include "platform/base/Handle.h"

/// The machinery behind Task.h.
namespace tendrio::detail {

/// The outcome that a task's producer and its awaiters share.
class TaskStateBase : public std::enable_shared_from_this<TaskStateBase> {
public:
    /// Logs a failure that nobody looked at.
    ~TaskStateBase();

    bool IsDone() const { return _done; }
    void RethrowFailure();
    /// Ends a wait whose routine has lost its owner, and with it all interest in the outcome.
    [[noreturn]] void Abandon();
    void AddAwaiter(std::coroutine_handle<> awaiter);
    /// Resumes the awaiters inline, in the order in which they came.
    void Finish();

    std::exception_ptr error;
    /// Set for a completion source, which only the scheduler can end when its producer never does.
    bool endsFromOutside = false;

private:
    bool _done = false, _observed = false;
    std::vector<std::coroutine_handle<>> _awaiters;
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
};

/// What a routine knows of the object whose member it is.
class RoutineOwner {
public:
    RoutineOwner() = default;
    template <class Self>
    explicit RoutineOwner(Self& self) {
        if constexpr (requires { self.weak_from_this(); }) _memory = self.weak_from_this().lock();
        if constexpr (std::derived_from<std::remove_const_t<Self>, Tracked>) {
            if (!_memory) _life = static_cast<const Tracked&>(self).Life();
        }
    }

    bool IsGone() const { return _life && !*_life; }

private:
    std::shared_ptr<const void> _memory;
    std::optional<LifeSign> _life;
};

template <class T>
struct PromiseResult {
    void return_value(T result) { state->value.emplace(std::move(result)); }
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
};

template <>
struct PromiseResult<void> {
    void return_void() {}
    std::shared_ptr<TaskState<void>> state = std::make_shared<TaskState<void>>();
};

/// Frees a finished routine's frame before its awaiters go on.
struct FinalAwaiter : std::suspend_always {
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> routine) noexcept {
        Retire(routine, std::move(routine.promise().state));
    }
    static void Retire(std::coroutine_handle<> routine, std::shared_ptr<TaskStateBase> state) noexcept;
};

/// Ends every awaited completion source as cancelled; tells whether there was one.
bool CancelAwaitedSources();

} // namespace tendrio::detail
