#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Handle.h"

namespace tendrio {

template <class Signature>
class Delegate;

/// A callable that can be found again. Two are equal when they call the same function on the same target, so one made
/// afresh as `{*this, &Service::OnChange}` removes one registered earlier. A lambda equals only copies of its delegate.
template <class Result, class... Args>
class Delegate<Result(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}
    Delegate(Result (*function)(Args...)) : _function(BytesOf(function)) {
        if (function) _call = std::make_shared<Call>(function);
    }
    template <class Target, class Method>
        requires std::is_member_function_pointer_v<Method>
    Delegate(Target& target, Method method)
        : _call(std::make_shared<Call>(std::bind_front(method, &target))),
          _target(&target),
          _function(BytesOf(method)) {
        if constexpr (std::derived_from<Target, Tracked>) _life = static_cast<const Tracked&>(target).Life();
    }
    template <class F>
        requires(!std::same_as<F, Delegate> && std::is_invocable_r_v<Result, F&, Args...>)
    Delegate(F callable) : _call(std::make_shared<Call>(std::move(callable))), _target(_call.get()) {}

    /// False for an empty one, and for one whose tracked target is gone.
    explicit operator bool() const { return _call && (!_life || *_life); }
    Result operator()(Args... arguments) const {
        if (!*this) throw std::bad_function_call();
        return (*_call)(std::forward<Args>(arguments)...);
    }

    bool operator==(const Delegate& other) const {
        return _target == other._target && _function == other._function && _life == other._life;
    }

private:
    using Call = std::function<Result(Args...)>;

    template <class Pointer>
    static std::string BytesOf(Pointer pointer) {
        return {reinterpret_cast<const char*>(&pointer), sizeof pointer};
    }

    std::shared_ptr<const Call> _call;
    const void* _target = nullptr;
    std::string _function;
    std::optional<LifeSign> _life;
};

} // namespace tendrio
