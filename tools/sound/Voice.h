#pragma once

#include "tools/sound/Signal.h"

namespace tendrio::synth {

/// One note held for `length` seconds, with its release. The seed picks the noise.
Signal RenderNote(const Instrument& instrument, float pitch, float length, uint32_t seed);

} // namespace tendrio::synth
