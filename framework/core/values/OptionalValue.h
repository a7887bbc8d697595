#pragma once

#include <concepts>
#include <utility>

namespace tendrio {

/// A setting with a switch. Unlike std::optional it has a value to read while it is off.
template <class T>
class OptionalValue {
public:
    OptionalValue() = default;
    explicit OptionalValue(std::same_as<bool> auto enabled)
        requires(!std::same_as<T, bool>)
        : _enabled(enabled) {}
    OptionalValue(T value) : _enabled(true), _value(std::move(value)) {}
    OptionalValue(bool enabled, T value) : _enabled(enabled), _value(std::move(value)) {}

    bool Enabled() const { return _enabled; }
    const T& Value() const { return _value; }
    T Evaluate(T fallback) const { return _enabled ? _value : std::move(fallback); }

private:
    bool _enabled = false;
    T _value{};
};

} // namespace tendrio
