#pragma once

#include <filesystem>

#include "tools/sound/Signal.h"

namespace tendrio::synth {

/// Writes 16-bit PCM for ".wav" and Vorbis for ".ogg", making the folder if need be. Throws a `std::runtime_error`.
void WriteSoundFile(const std::filesystem::path& file, const Signal& signal);

} // namespace tendrio::synth
