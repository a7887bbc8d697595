#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Event.h"

namespace tendrio {

namespace detail {
struct CancellationState;
}

/// Tells a routine that it should stop. Copies share their state and compare equal; a default one is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken Cancelled();

    bool CanBeCancelled() const { return _state != nullptr; }
    bool IsCancellationRequested() const;
    void ThrowIfCancellationRequested() const;

    /// `callback` runs inside Cancel, or at once when that has happened, unless the result was dropped before.
    Subscription Register(std::function<void()> callback) const;
    /// The same, for a callback that is never withdrawn.
    void RegisterForGood(std::function<void()> callback) const;

    bool operator==(const CancellationToken&) const = default;

private:
    friend class CancellationSource;
    std::shared_ptr<detail::CancellationState> _state;
};

/// The side that cancels. Copies share their state, and dropping one cancels nothing.
class CancellationSource {
public:
    CancellationSource();
    /// Cancelled when either parent is.
    static CancellationSource Linked(const CancellationToken& first, const CancellationToken& second = {});

    const CancellationToken& Token() const { return _token; }
    bool IsCancellationRequested() const { return _token.IsCancellationRequested(); }
    void Cancel() const;

    /// Cancels what runs on the present token and gives a fresh one, linked to `parent`: for an animation that
    /// restarts.
    CancellationToken Restart(const CancellationToken& parent = {});

private:
    CancellationToken _token;
};

/// How a cancelled task ends. Nobody needs to catch it: a detached task that ends so is not logged.
class OperationCancelled : public std::exception {
public:
    explicit OperationCancelled(CancellationToken token = {}) : _token(std::move(token)) {}

    const CancellationToken& Token() const { return _token; }
    const char* what() const noexcept override { return "The operation was cancelled"; }

private:
    CancellationToken _token;
};

bool IsCancellation(const std::exception_ptr& error = std::current_exception());

} // namespace tendrio
