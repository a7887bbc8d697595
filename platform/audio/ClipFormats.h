#pragma once

#include <optional>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MappedFile.h"

/// The ways in which a clip is stored. Each answers none unless it finds at least one frame of one or two channels.
namespace tendrio::ClipFormats {

std::optional<AudioClip::Data> FromSamples(std::span<const float> samples, int channels, int sampleRate);
/// A RIFF file of 16-bit PCM.
std::optional<AudioClip::Data> FromWave(std::shared_ptr<const MappedFile> file);
std::optional<AudioClip::Data> FromVorbis(std::shared_ptr<const MappedFile> file);

} // namespace tendrio::ClipFormats
