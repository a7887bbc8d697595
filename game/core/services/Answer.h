#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

// How the game's services answer. Calls and callbacks happen on the main thread. A callback may be empty; otherwise it
// runs at most once, perhaps inside the call, and never after the service's Dispose. Nothing throws.

namespace tendrio::game {

/// Absent for success. Screens match the texts exactly, so they are part of the interface.
using ErrorText = std::optional<std::string>;

using DoneCallback = std::function<void(bool ok)>;

/// Calls the callback, if the caller gave one.
template <class... Parameters, class... Arguments>
void Answer(const std::function<void(Parameters...)>& callback, Arguments&&... arguments) {
    if (callback) callback(std::forward<Arguments>(arguments)...);
}

} // namespace tendrio::game
