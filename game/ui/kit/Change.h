#pragma once

#include <optional>
#include <utility>

namespace tendrio::game {

/// Stores `value` and tells whether that was a change: for a view that is fed every frame and formats only what is new.
template <class T>
bool Change(std::optional<T>& stored, const T& value) {
    return std::exchange(stored, value) != value;
}

} // namespace tendrio::game
