#pragma once

#include "tools/sound/Signal.h"

/// The effects that put a dry sound into the cave. Both lengthen it by their tail.
namespace tendrio::synth {

/// Adds repeats that cross from side to side and grow duller.
void AddEcho(Signal& signal, const Echo& echo);

/// The reverberation alone, about as loud as what feeds it, fading by 60 dB over `decay` seconds.
Signal Reverberate(const Signal& input, float decay);

} // namespace tendrio::synth
