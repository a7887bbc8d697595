/*
 * Derives a sound's volume and pan from its offset to the listener, then mixes both in by `blend`.
 */
#include "platform/audio/SpatialSettings.h"

#include <algorithm>

#include "platform/audio/AudioEngine.h"
#include "platform/base/Math.h"

namespace tendrio {
namespace {

float Sample(std::span<const float> curve, float progress) {
    if (curve.empty()) return 1;
    // With five values, a progress of 0.3 gives place 1.2: a fifth of the way from the second
    // value to the third.
    const float place = progress * static_cast<float>(curve.size() - 1);
    return Lerp(curve[FloorToInt(place)], curve[CeilToInt(place)], place - std::floor(place));
}

float VolumeAt(const SpatialSettings& spatial, float distance) {
    if (spatial.rolloff == AudioRolloff::Custom) {
        return Sample(spatial.customRolloff, InverseLerp(0, spatial.maxDistance, distance));
    }
    if (distance <= spatial.minDistance) return 1;
    if (spatial.rolloff == AudioRolloff::Linear) {
        return 1 - InverseLerp(spatial.minDistance, spatial.maxDistance, distance);
    }
    // With a `minDistance` of 1, a distance of 4 gives 0.25.
    return spatial.minDistance / std::min(distance, spatial.maxDistance);
}

} // namespace

VoiceSettings SpatialSettings::Place(VoiceSettings settings, Vector3 position) const {
    const Vector3 offset = position - AudioEngine::Instance().ListenerPosition();
    const float distance = offset.Magnitude();
    // Within `minDistance` the divisor stays fixed, so the pan passes smoothly through the centre
    // as a sound crosses the listener.
    const float side = distance > 0 ? offset.x / std::max(distance, minDistance) : 0;
    settings.volume *= Lerp(1, VolumeAt(*this, distance), blend);
    settings.pan = Lerp(settings.pan, side * std::cos(spread / 2 * Deg2Rad), blend);
    return settings;
}

} // namespace tendrio
