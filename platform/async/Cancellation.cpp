/*
 * Carries cancellation from a source to what registered on its tokens, through one shared state
 * that goes from live to cancelled once and never back. Cancel raises the state's callbacks inside
 * the call, and a callback registered later runs at once in Register. A linked source is a fresh
 * state that registers its own cancelling with each parent that can be cancelled.
 */
#include "platform/async/Cancellation.h"

#include "platform/base/Log.h"

namespace tendrio {

struct detail::CancellationState {
    bool cancelled = false;
    Event<> callbacks;
    std::vector<Subscription> parents;
    // A parent that is itself linked must live on to pass its own parents' cancellation down.
    std::vector<CancellationToken> parentTokens;

    // Takes the pointer by value, so the state outlives callbacks that drop the last token.
    static void Cancel(std::shared_ptr<CancellationState> state) {
        if (!state || std::exchange(state->cancelled, true)) return;
        // The flag is already set and the list is emptied first, so a callback that calls Cancel
        // again returns at once, and one that registers another runs it directly.
        std::exchange(state->callbacks, {}).Raise();
        state->parents.clear();
        state->parentTokens.clear();
    }
};

namespace {

/// One failing callback must not keep the others from hearing.
std::function<void()> Shielded(std::function<void()> callback) {
    return [callback = std::move(callback)] { Log::Exceptions(callback); };
}

} // namespace

CancellationToken CancellationToken::Cancelled() {
    const CancellationSource source;
    source.Cancel();
    return source.Token();
}

bool CancellationToken::IsCancellationRequested() const {
    return _state && _state->cancelled;
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCancelled(*this);
}

Subscription CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) return {};
    if (!_state->cancelled) return _state->callbacks.SubscribeScoped(Shielded(std::move(callback)));
    callback();
    return {};
}

void CancellationToken::RegisterForGood(std::function<void()> callback) const {
    Register(std::move(callback)).Detach();
}

CancellationSource::CancellationSource() {
    _token._state = std::make_shared<detail::CancellationState>();
}

CancellationSource CancellationSource::Linked(const CancellationToken& first, const CancellationToken& second) {
    CancellationSource source;
    const auto& state = source._token._state;
    for (const CancellationToken& parent : {first, second}) {
        if (!parent.CanBeCancelled()) continue;
        // The callback holds the child weakly because the child holds the parent's token: a strong
        // pointer would keep both alive in a ring.
        state->parents.push_back(
            parent.Register([child = std::weak_ptr(state)] { detail::CancellationState::Cancel(child.lock()); }));
        state->parentTokens.push_back(parent);
    }
    return source;
}

void CancellationSource::Cancel() const {
    detail::CancellationState::Cancel(_token._state);
}

CancellationToken CancellationSource::Restart(const CancellationToken& parent) {
    Cancel();
    *this = Linked(parent);
    return _token;
}

bool IsCancellation(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace tendrio
