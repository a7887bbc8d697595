#pragma once

#include <utility>

namespace tendrio {

/// Runs its clean-up however the scope is left. In a routine that includes cancellation.
template <class F>
class [[nodiscard]] ScopeExit {
public:
    ScopeExit(F cleanUp) : _cleanUp(std::move(cleanUp)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { _cleanUp(); }

private:
    F _cleanUp;
};

} // namespace tendrio
