/*
 * Drives a callback with eased progress, one call a frame. The last step usually overshoots: 0.31
 * of 0.3 seconds is clamped to 1.
 */
#include "game/ui/kit/Ramp.h"

#include "platform/async/Time.h"
#include "platform/async/Waits.h"
#include "platform/base/Math.h"

namespace tendrio::game {

Task<> Ramp(float seconds, EaseType ease, std::function<void(float)> show, CancellationToken token, bool unscaled) {
    for (float elapsed = 0; elapsed < seconds;) {
        elapsed += Time::DeltaTime(unscaled);
        show(UITween::EvaluateEase(ease, Clamp01(elapsed / seconds)));
        co_await NextFrame(token);
    }
}

} // namespace tendrio::game
