#pragma once

#include "framework/core/signals/SignalEvent.h"

namespace tendrio::app {

/// A flag that is set once and for good, with the actions that wait for it.
class Readiness {
public:
    SignalEvent<> OnReady;

    bool IsReady() const { return _ready; }
    void Set() {
        if (!std::exchange(_ready, true)) OnReady.Invoke();
    }
    /// Runs `action` now when ready, and otherwise then, in the order of these calls.
    void Schedule(Delegate<void()> action) {
        if (_ready) return action();
        OnReady.RegisterOnce(std::move(action));
    }

private:
    bool _ready = false;
};

} // namespace tendrio::app
