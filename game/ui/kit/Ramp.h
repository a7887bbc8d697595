#pragma once

#include <functional>

#include "kit/tween/UITween.h"

namespace tendrio::game {

/// A tween of anything, such as a figure that counts up. `show` gets the eased progress inside the call and then once
/// a frame, and 1 the last time.
Task<> Ramp(float seconds, EaseType ease, std::function<void(float)> show, CancellationToken token,
            bool unscaled = true);

} // namespace tendrio::game
