/*
 * Steps the engine by hand: each step moves the wall clock and then runs a frame or, while paused,
 * dozes.
 */
#include "platform/host/HeadlessHost.h"

#include "platform/base/Math.h"
#include "platform/base/WallClock.h"
#include "platform/scene/Application.h"

namespace tendrio {

HeadlessHost::HeadlessHost() {
    WallClock::Set(WallClock::Now());
    Application::Get().displayRefreshRate = 60;
}

void HeadlessHost::Step(int frames, float secondsEach) {
    for (int frame = 0; frame < frames; ++frame) {
        // The clock moves by whole milliseconds and the remainder is carried over, so three steps
        // of 16.67 ms move it by 50 ms, not 48.
        _unspentMilliseconds += secondsEach * 1000.0;
        const std::chrono::milliseconds whole(SaturatingCast<std::int64_t>(_unspentMilliseconds));
        _unspentMilliseconds -= static_cast<double>(whole.count());
        WallClock::Set(WallClock::Now() + whole);

        _secondsSinceFrame += secondsEach;
        _engine.ServeForegroundRequest();
        if (Application::Get().IsPaused()) {
            _engine.Doze();
        } else {
            // Paused steps leave their time here, so the first frame afterwards receives all of
            // it.
            _engine.RunFrame(std::exchange(_secondsSinceFrame, 0));
        }
    }
}

void HeadlessHost::Advance(float seconds) {
    Step(RoundToInt(seconds / FrameSeconds));
}

bool HeadlessHost::RunUntil(const std::function<bool()>& condition, float mostSeconds) {
    // The condition is tested before each step and after the last, so one that already holds costs
    // no frame.
    for (int frames = RoundToInt(mostSeconds / FrameSeconds); !condition(); --frames) {
        if (frames <= 0) return false;
        Step();
    }
    return true;
}

} // namespace tendrio
