#pragma once

#include <functional>

#include "framework/core/signals/SignalEvent.h"

/// The next raise of a signal as a task. The wait listens from inside the call, and ends inside the raise.
namespace tendrio {

namespace detail {
template <class Result, class... Args>
Task<Result> AwaitRaise(SignalEvent<Args...>* signal, std::function<bool(const Args&...)> condition,
                        CancellationToken token) {
    token.ThrowIfCancellationRequested();
    const CompletionSource<Result> raised;
    const auto listening = signal->Listen([raised, condition](const Args&... arguments) {
        if (!condition || condition(arguments...)) raised.TrySetResult(arguments...);
    });
    co_return co_await AsyncExtensions::Await(raised, token);
}
} // namespace detail

/// Only raises for which `condition` holds count.
inline Task<> AwaitSignal(SignalEvent<>& signal, std::function<bool()> condition, CancellationToken token) {
    return detail::AwaitRaise<void>(&signal, std::move(condition), std::move(token));
}
inline Task<> AwaitSignal(SignalEvent<>& signal, CancellationToken token = {}) {
    return AwaitSignal(signal, nullptr, std::move(token));
}

template <class T>
Task<std::decay_t<T>> AwaitSignal(SignalEvent<T>& signal, std::type_identity_t<std::function<bool(const T&)>> condition,
                                  CancellationToken token) {
    return detail::AwaitRaise<std::decay_t<T>>(&signal, std::move(condition), std::move(token));
}
template <class T>
Task<std::decay_t<T>> AwaitSignal(SignalEvent<T>& signal, CancellationToken token = {}) {
    return AwaitSignal(signal, nullptr, std::move(token));
}

} // namespace tendrio
