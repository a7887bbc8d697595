#pragma once

#include <vector>

#include "platform/audio/AudioVoice.h"
#include "platform/base/Vector.h"

namespace tendrio {

enum class AudioRolloff { Logarithmic, Linear, Custom };

/// How a sound's place, seen from the listener, changes its volume and pan. Distances are in world units.
struct SpatialSettings {
    /// From 0, where the place does not matter, to 1.
    float blend = 0;
    /// In degrees: at 0 a sound comes from one side, at 180 from all round.
    float spread = 0;
    AudioRolloff rolloff = AudioRolloff::Logarithmic;
    /// Full volume within the one, and no further change beyond the other.
    float minDistance = 1;
    float maxDistance = 500;
    /// Volumes at even steps from the listener to `maxDistance`.
    std::vector<float> customRolloff;

    VoiceSettings Place(VoiceSettings settings, Vector3 position) const;
};

} // namespace tendrio
