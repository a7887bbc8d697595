#pragma once

#include "platform/async/TaskState.h"

namespace tendrio {

/// A routine on the main thread, and the handle on its outcome: a value, an exception or OperationCancelled.
///
/// It is eager: the call runs to the first wait. Dropping the task detaches the routine, whose exception is then
/// logged. Copies share the outcome, and any number of routines may await it.
///
/// A routine outlives the call that starts it, so take parameters by value and never make one of a capturing lambda.
/// What happens when the object of a member routine (or a first parameter taken by reference) goes away meanwhile:
///  - a component, or anything else held by `enable_shared_from_this`, keeps its memory until the routine ends. Pass
///  its
///    destruction token to the waits in order to stop there;
///  - for any other Tracked, the wait ends as cancelled. Clean-up code must then leave the members alone.
template <class T = void>
class Task {
public:
    class promise_type;
    class Awaiter;

    bool IsDone() const { return _state->IsDone(); }
    bool IsCancelled() const { return IsDone() && IsCancellation(_state->error); }
    bool IsFaulted() const { return IsDone() && _state->error && !IsCancelled(); }

    /// The value of a task that is done, or its exception. A value that cannot be copied is handed over once.
    T Result() const {
        if (!IsDone()) throw std::logic_error("The task has not ended");
        _state->RethrowFailure();
        if constexpr (std::is_copy_constructible_v<T>) {
            return *_state->value;
        } else if constexpr (!std::is_void_v<T>) {
            return std::move(*_state->value);
        }
    }

    Awaiter operator co_await() const { return Awaiter(*this); }

private:
    template <class>
    friend class CompletionSource;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : _state(std::move(state)) {}

    std::shared_ptr<detail::TaskState<T>> _state;
};

template <class T>
class Task<T>::promise_type : public detail::PromiseResult<T> {
public:
    promise_type() = default;
    template <class Self, class... Rest>
    explicit promise_type(Self& self, Rest&...) : owner(self) {}

    Task get_return_object() { return Task(this->state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    detail::FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { this->state->error = std::current_exception(); }

    detail::RoutineOwner owner;
};

template <class T>
class Task<T>::Awaiter {
public:
    explicit Awaiter(Task task) : _task(std::move(task)) {}

    bool await_ready() const { return _task.IsDone(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> routine) {
        _owner = &routine.promise().owner;
        _task._state->AddAwaiter(routine);
    }
    T await_resume() const {
        if (_owner && _owner->IsGone()) _task._state->Abandon();
        return _task.Result();
    }

private:
    Task _task;
    const detail::RoutineOwner* _owner = nullptr;
};

/// A task that ordinary code ends. The first attempt wins and resumes the awaiters inside the call. Copies share it.
template <class T = void>
class CompletionSource {
public:
    CompletionSource() { _state->endsFromOutside = true; }

    Task<T> GetTask() const { return Task<T>(_state); }
    bool IsDone() const { return _state->IsDone(); }

    template <class... Value>
    bool TrySetResult(Value&&... value) const {
        if (IsDone()) return false;
        _state->value.emplace(std::forward<Value>(value)...);
        _state->Finish();
        return true;
    }
    bool TrySetException(std::exception_ptr error) const {
        if (IsDone()) return false;
        _state->error = std::move(error);
        _state->Finish();
        return true;
    }
    bool TrySetCancelled(const CancellationToken& token = {}) const {
        return TrySetException(std::make_exception_ptr(OperationCancelled(token)));
    }

private:
    std::shared_ptr<detail::TaskState<T>> _state = std::make_shared<detail::TaskState<T>>();
};

inline Task<> CompletedTask() {
    co_return;
}

template <class T>
Task<T> CompletedTask(T value) {
    co_return std::move(value);
}

} // namespace tendrio
