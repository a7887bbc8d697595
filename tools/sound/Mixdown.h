#pragma once

#include "tools/sound/Signal.h"

namespace tendrio::synth {

/// Figures of a finished sound, in dB below full scale.
struct Levels {
    float peak = 0;
    /// Weighted as the ear hears it: of the whole for a loop, else of the loudest tenth of a second.
    float loudness = 0;
};

Levels Measure(const Signal& signal, bool loops);

/// Plays every track, adds the room and brings the result to the sound's level, or as near as its peak allows.
/// A loop gets its own tail laid over its start, so it has no seam.
Signal MixDown(const Sound& sound);

} // namespace tendrio::synth
