#pragma once

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "framework/core/async/AsyncExtensions.h"
#include "framework/core/signals/Delegate.h"

namespace tendrio {

/// The app layer's event. Handlers run in registration order, on the list as it stood when the raise began; one that
/// throws ends the raise. A handler whose tracked target is gone is passed over.
template <class... Args>
class SignalEvent : public Tracked {
public:
    using Delegate = tendrio::Delegate<void(Args...)>;

    /// Unsubscribes on Dispose, or else at the end of its life.
    class [[nodiscard]] ListenHandle {
    public:
        ListenHandle() = default;
        ListenHandle(SignalEvent& signal, Delegate callback)
            : _signal(signal), _callback(std::move(callback)), _listening(true) {
            signal.Register(_callback);
        }
        ListenHandle(ListenHandle&& other) noexcept { Swap(other); }
        ListenHandle& operator=(ListenHandle other) {
            Swap(other);
            return *this;
        }
        ~ListenHandle() {
            if (_listening) Dispose();
        }

        bool IsValid() const { return static_cast<bool>(_signal); }
        void Dispose() {
            _listening = false;
            if (_signal) _signal->Unregister(_callback);
        }

    private:
        void Swap(ListenHandle& other) {
            std::swap(_signal, other._signal);
            std::swap(_callback, other._callback);
            std::swap(_listening, other._listening);
        }

        Handle<SignalEvent> _signal;
        Delegate _callback;
        bool _listening = false;
    };

    void Register(Delegate callback) {
        if (callback) Edit([&](Entries& entries) { entries.push_back({callback, nullptr}); });
    }
    /// Runs at the next raise only. It cannot be withdrawn.
    void RegisterOnce(Delegate callback) {
        const Entry entry{std::move(callback), std::make_shared<bool>(false)};
        Edit([&](Entries& entries) { entries.push_back(entry); });
    }
    /// Removes the last equal handler.
    void Unregister(const Delegate& callback) {
        Edit([&](Entries& entries) {
            const auto last = std::find(entries.rbegin(), entries.rend(), Entry{callback, nullptr});
            if (last != entries.rend()) entries.erase(std::next(last).base());
        });
    }
    /// Until `owner` is destroyed.
    void AutoRegister(Delegate callback, const Handle<Component>& owner) {
        Register(callback);
        AsyncExtensions::GetActiveDestroyCancellationToken(owner).RegisterForGood(
            WhileAlive(*this, [this, callback] { Unregister(callback); }));
    }
    ListenHandle Listen(Delegate callback) { return {*this, std::move(callback)}; }

    /// Every raise of `source` raises this signal too.
    void Hook(SignalEvent& source) { source.Register({*this, &SignalEvent::Invoke}); }
    void UnHook(SignalEvent& source) { source.Unregister({*this, &SignalEvent::Invoke}); }

    void Invoke(Args... arguments) {
        const std::shared_ptr<const Entries> entries = _entries.load();
        if (!entries) return;
        const LifeSign life = Life();
        for (const Entry& entry : *entries) {
            // A nested raise may have used up a one-shot that this raise's list still holds.
            if (entry.spent && std::exchange(*entry.spent, true)) continue;
            if (entry.spent && life) Edit([&](Entries& current) { std::erase(current, entry); });
            if (entry.callback) entry.callback(arguments...);
        }
    }

private:
    struct Entry {
        Delegate callback;
        /// Only a one-shot has this.
        std::shared_ptr<bool> spent;

        bool operator==(const Entry&) const = default;
    };
    using Entries = std::vector<Entry>;

    template <class F>
    void Edit(const F& change) {
        std::shared_ptr<const Entries> seen = _entries.load();
        std::shared_ptr<Entries> changed;
        do {
            changed = seen ? std::make_shared<Entries>(*seen) : std::make_shared<Entries>();
            std::erase_if(*changed, [](const Entry& entry) { return !entry.callback; });
            change(*changed);
        } while (!_entries.compare_exchange_weak(seen, changed));
    }

    std::atomic<std::shared_ptr<const Entries>> _entries;
};

} // namespace tendrio
