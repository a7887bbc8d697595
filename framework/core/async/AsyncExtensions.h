#pragma once

#include "platform/async/Task.h"
#include "platform/scene/Component.h"

namespace tendrio::AsyncExtensions {

namespace detail {
template <class T>
Task<T> AwaitAsync(CompletionSource<T> source, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    const Subscription cancelling = token.Register([source, token] { source.TrySetCancelled(token); });
    co_return co_await source.GetTask();
}
} // namespace detail

/// Cancelling the token during the wait cancels the source itself, for all its awaiters.
template <class T>
Task<T> Await(const CompletionSource<T>& source, const CancellationToken& token) {
    return token.CanBeCancelled() ? detail::AwaitAsync(source, token) : source.GetTask();
}

/// The component's own destruction token once it has woken, and before that its object's. Cancelled for a dead one.
CancellationToken GetActiveDestroyCancellationToken(const Handle<Component>& component);

} // namespace tendrio::AsyncExtensions
