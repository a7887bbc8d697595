/*
 * Moves a timer from 0 to Duration by each frame's time and applies the eased fraction; a backward
 * play mirrors the fraction before easing.
 */
#include "framework/motion/steps/TimeMotionSequence.h"

#include "platform/async/Waits.h"
#include "platform/base/Math.h"

namespace tendrio {

Task<> TimeMotionSequence::Procedure(MotionPlaybackContext context, CancellationToken cancellation) {
    // Avoids dividing by zero below, and bypasses the curve.
    if (Duration < 0 || Approximately(Duration, 0)) co_return ApplyTime(context.IsForward() ? 1 : 0);
    for (float timer = 0;;) {
        // Stops exactly at Duration: 0.5 s in frames of 0.2 s gives progress 0.4, 0.8 and 1.
        timer = MoveTowards(timer, Duration, context.DeltaTime());
        const float progress = timer / Duration;
        ApplyTime(Curve.Evaluate(context.IsForward() ? progress : 1 - progress));
        if (timer >= Duration) co_return;
        co_await NextFrame(cancellation);
    }
}

} // namespace tendrio
