/*
 * Stores a ghost's samples in time order and interpolates between them. Add feeds a live track and
 * tunes the delay, while LoadReplay replaces the samples and closes the track to Add until Clear.
 * Sample moves a cursor that it keeps between calls, so steadily advancing times cost little.
 */
#include "game/core/ghosts/GhostTrack.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Math.h"

namespace tendrio::game {

void GhostTrack::Clear() {
    _samples.clear();
    _cursor = 0;
    _finalScore.reset();
    _delay = InitialDelay;
    _isReplay = false;
}

void GhostTrack::LoadReplay(std::span<const GhostSample> samples) {
    Clear();
    _samples.assign(samples.begin(), samples.end());
    // Must follow Clear, which sets the live delay and the live mode.
    _delay = 0;
    _isReplay = true;
}

void GhostTrack::Add(const GhostSample& sample, float localRunTime) {
    // Refusing times that are not finite or not newer keeps the list strictly ascending, which
    // SeekTo needs.
    if (_isReplay || !std::isfinite(sample.t) || (HasData() && sample.t <= LatestTime())) return;
    _samples.push_back(sample);
    AdaptDelay(localRunTime - sample.t);
}

std::optional<GhostSample> GhostTrack::Sample(float t) {
    constexpr float SameInstant = 0.0001f;
    if (_samples.empty()) return std::nullopt;
    if (std::isnan(t) || t <= _samples.front().t) return _samples.front();
    // Beyond this point t lies between the first and last times, so at least two samples exist and
    // `_cursor + 1` is valid.
    if (t >= _samples.back().t) return _samples.back();

    SeekTo(t);
    const GhostSample& before = _samples[_cursor > 0 ? _cursor - 1 : 0];
    const GhostSample& from = _samples[_cursor];
    const GhostSample& to = _samples[_cursor + 1];
    // At either end of the track the missing outer neighbour is replaced by the end sample itself.
    const GhostSample& after = _samples[std::min(_cursor + 2, _samples.size() - 1)];
    const float k = to.t - from.t > SameInstant ? InverseLerp(from.t, to.t, t) : 0;

    // Whatever is not blended below, such as the alive flag and the anchor, comes from the later
    // sample.
    GhostSample sample = to;
    sample.t = t;
    sample.x = CatmullRom(before.x, from.x, to.x, after.x, k);
    sample.y = CatmullRom(before.y, from.y, to.y, after.y, k);
    sample.score = RoundToInt(LerpUnclamped(static_cast<float>(from.score), static_cast<float>(to.score), k));
    return sample;
}

float GhostTrack::CatmullRom(float a, float b, float c, float d, float k) {
    const float squared = k * k;
    const float cubed = squared * k;
    return 0.5f * (2 * b + (c - a) * k + (2 * a - 5 * b + 4 * c - d) * squared + (3 * b - a - 3 * c + d) * cubed);
}

void GhostTrack::AdaptDelay(float lateness) {
    // Running out of samples shows at once and a long delay hardly at all, so the delay rises fast and sinks slowly.
    constexpr float RiseRate = 0.5f;
    constexpr float SinkRate = 0.02f;
    // A sample 0.3 s late gives a target of 0.48, which lifts a delay of 0.35 halfway, to 0.415.
    const float target = Clamp(lateness + DelayMargin, MinDelay, MaxDelay);
    _delay = LerpUnclamped(_delay, target, target > _delay ? RiseRate : SinkRate);
}

void GhostTrack::SeekTo(float t) {
    // Going back in time restarts the search from the first sample.
    if (t < _samples[_cursor].t) _cursor = 0;
    while (_cursor + 2 < _samples.size() && _samples[_cursor + 1].t <= t) ++_cursor;
}

} // namespace tendrio::game
