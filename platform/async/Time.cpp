/*
 * Keeps one clock that Advance moves on; a scale set meanwhile takes effect at the next Advance.
 */
#include "platform/async/Time.h"

#include <algorithm>

#include "platform/base/ProcessState.h"

namespace tendrio::Time {
namespace {

constexpr float LongestScaledFrame = 1.0f / 3;

struct Clock {
    float delta = 0, unscaledDelta = 0, scale = 1;
    double now = 0, realtime = 0;
    std::int64_t frames = 0;
};

} // namespace

float DeltaTime() {
    return ProcessState<Clock>().delta;
}
float UnscaledDeltaTime() {
    return ProcessState<Clock>().unscaledDelta;
}
double Now() {
    return ProcessState<Clock>().now;
}
double Realtime() {
    return ProcessState<Clock>().realtime;
}
std::int64_t FrameCount() {
    return ProcessState<Clock>().frames;
}
float Scale() {
    return ProcessState<Clock>().scale;
}
void SetScale(float scale) {
    // A negative scale becomes 0, which stops game time instead of turning it back.
    ProcessState<Clock>().scale = std::max(scale, 0.0f);
}

void Advance(float realSeconds) {
    Clock& clock = ProcessState<Clock>();
    clock.unscaledDelta = realSeconds;
    // The cap comes before the scale: a 0.5 s frame at scale 2 gives about 0.67, while
    // unscaledDelta stays 0.5.
    clock.delta = std::min(realSeconds, LongestScaledFrame) * clock.scale;
    clock.now += clock.delta;
    clock.realtime += realSeconds;
    ++clock.frames;
}

} // namespace tendrio::Time
