/*
 * Keeps its keys sorted by time, which the binary search in Evaluate relies on, and blends the two
 * keys around the asked time with a cubic.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>

#include "platform/base/Math.h"

namespace tendrio {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::ranges::stable_sort(_keys, {}, &Keyframe::time);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    const auto to = std::ranges::upper_bound(_keys, time, {}, &Keyframe::time);
    if (to == _keys.begin()) return _keys.front().value;
    if (to == _keys.end()) return _keys.back().value;

    // Here from->time <= time < to->time, so the span is above 0 even when several keys share a
    // time.
    const auto from = std::prev(to);
    const float span = to->time - from->time;
    const float t = (time - from->time) / span;
    const float bend = t * (1 - t) * ((1 - t) * from->outTangent - t * to->inTangent);
    return SmoothStep(from->value, to->value, t) + bend * span;
}

} // namespace tendrio
