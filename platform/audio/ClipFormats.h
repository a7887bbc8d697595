#pragma once

#include <optional>
#include <string>

#include "platform/audio/AudioClip.h"

/// The ways in which a clip is stored. Each answers none unless it finds at least one frame of one or two channels.
namespace tendrio::ClipFormats {

std::optional<AudioClip::Data> FromSamples(std::span<const float> samples, int channels, int sampleRate);
/// A RIFF file of 16-bit PCM.
std::optional<AudioClip::Data> FromWave(std::string bytes);
std::optional<AudioClip::Data> FromVorbis(std::string bytes);

} // namespace tendrio::ClipFormats
