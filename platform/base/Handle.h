#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace tendrio {

/// Answers whether something is still alive, also after its memory is gone. An empty one never was.
class LifeSign {
public:
    LifeSign() = default;
    explicit operator bool() const { return _alive && *_alive; }
    bool operator==(const LifeSign&) const = default;

private:
    friend class Tracked;
    std::shared_ptr<bool> _alive;
};

/// The base of whatever handles, subscriptions and late callbacks may outlive. For the main thread only.
class Tracked {
public:
    Tracked() { _life._alive = std::make_shared<bool>(true); }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    bool IsAlive() const { return static_cast<bool>(_life); }
    const LifeSign& Life() const { return _life; }

protected:
    ~Tracked() { EndLife(); }
    void EndLife() { *_life._alive = false; }

private:
    LifeSign _life;
};

class DeadHandleError : public std::logic_error {
public:
    explicit DeadHandleError(const std::type_info& type);
};

/// A stored reference that owns nothing and cannot dangle: it tests false once its target is gone, and using it then
/// throws. `T` is a Tracked, or an interface that one implements.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    template <std::derived_from<T> U>
    Handle(U& target) : Handle(&target) {}
    template <std::derived_from<T> U>
    Handle(U* target) : _target(target) {
        if (!target) return;
        if constexpr (std::derived_from<U, Tracked>) {
            _life = static_cast<const Tracked*>(target)->Life();
        } else {
            _life = dynamic_cast<const Tracked&>(*target).Life();
        }
    }
    template <class U>
        requires(!std::same_as<U, T> && std::derived_from<U, T>)
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    explicit operator bool() const { return static_cast<bool>(_life); }
    /// Null when the target is gone.
    T* Get() const { return _life ? _target : nullptr; }
    T* operator->() const {
        if (!_life) throw DeadHandleError(typeid(T*));
        return _target;
    }
    T& operator*() const { return *operator->(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

private:
    T* _target = nullptr;
    LifeSign _life;
};

template <class T>
Handle(T&) -> Handle<T>;
template <class T>
Handle(T*) -> Handle<T>;

/// `callback`, made to do nothing once `owner` is gone: for answers that may come late.
template <class F>
auto WhileAlive(const Tracked& owner, F callback) {
    return [life = owner.Life(), callback = std::move(callback)](auto&&... arguments) {
        if (life) callback(std::forward<decltype(arguments)>(arguments)...);
    };
}

} // namespace tendrio
