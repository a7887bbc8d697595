#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/Handle.h"

namespace tendrio {

namespace detail {
struct EventLink {
    bool connected = true;
    std::optional<LifeSign> owner;

    bool IsLive() const { return connected && (!owner || *owner); }
};
} // namespace detail

/// Keeps one handler subscribed for as long as it is held. It may outlive the event.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<detail::EventLink> link) : _link(std::move(link)) {}
    Subscription(Subscription&&) = default;
    Subscription& operator=(Subscription other) {
        _link.swap(other._link);
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (const auto link = std::exchange(_link, {}).lock()) link->connected = false;
    }
    /// Leaves the handler subscribed for good.
    void Detach() { _link.reset(); }

private:
    std::weak_ptr<detail::EventLink> _link;
};

/// A list of handlers, called in the order in which they subscribed. For the main thread only.
///
/// A handler may do anything in the middle of a raise, even destroy the event: one added then waits for the next
/// raise, one removed then is not called. Raising allocates nothing.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(Event&&) = default;
    Event& operator=(Event&&) = default;

    /// For as long as the event lives: for a handler that refers to nothing shorter-lived.
    void Subscribe(Handler handler) { Add(std::move(handler), std::nullopt); }
    /// Until `owner` is gone or unsubscribes.
    void Subscribe(const Tracked& owner, Handler handler) { Add(std::move(handler), owner.Life()); }
    template <std::derived_from<Tracked> Owner, class Result, class Base, class... Parameters>
    void Subscribe(Owner& owner, Result (Base::*method)(Parameters...)) {
        Subscribe(owner, [&owner, method](Args... arguments) { (owner.*method)(std::forward<Args>(arguments)...); });
    }
    /// Until the result is dropped.
    Subscription SubscribeScoped(Handler handler) { return Subscription(Add(std::move(handler), std::nullopt)); }

    void Unsubscribe(const Tracked& owner) {
        if (!_entries) return;
        for (const auto& entry : *_entries) {
            if (entry->owner == owner.Life()) entry->connected = false;
        }
    }
    void Clear() {
        if (!_entries) return;
        for (const auto& entry : *_entries) entry->connected = false;
        _entries.reset();
    }

    bool HasHandlers() const {
        if (!_entries) return false;
        for (const auto& entry : *_entries) {
            if (entry->IsLive()) return true;
        }
        return false;
    }

    void Raise(Args... arguments) const {
        const std::shared_ptr<const Entries> snapshot = _entries;
        if (!snapshot) return;
        for (const auto& entry : *snapshot) {
            if (entry->IsLive()) entry->handler(arguments...);
        }
    }

private:
    struct Entry : detail::EventLink {
        Handler handler;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    std::shared_ptr<Entry> Add(Handler handler, std::optional<LifeSign> owner) {
        auto entries = _entries ? std::make_shared<Entries>(*_entries) : std::make_shared<Entries>();
        std::erase_if(*entries, [](const auto& entry) { return !entry->IsLive(); });
        entries->push_back(std::make_shared<Entry>(Entry{{true, std::move(owner)}, std::move(handler)}));
        _entries = std::move(entries);
        return _entries->back();
    }

    std::shared_ptr<const Entries> _entries;
};

} // namespace tendrio
