/*
 * Builds clips from samples in memory or from sound files, leaving the formats to ClipFormats and
 * keeping the reader factory that comes back with the data. Bad samples throw, while a bad file
 * only yields null, which lets LoadResource go on to its next extension.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>

#include "platform/audio/ClipFormats.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"

namespace tendrio {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::span<const float> samples, int channels,
                                             int sampleRate) {
    auto data = ClipFormats::FromSamples(samples, channels, sampleRate);
    if (!data) throw std::invalid_argument("The clip " + name + " needs a rate and samples of one or two channels");
    return std::make_shared<AudioClip>(std::move(name), std::move(*data));
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
    auto mapped = MappedFile::Open(file);
    if (!mapped) return nullptr;
    // The match is exact, so ".OGG" goes to the wave parser, as does every extension but ".ogg".
    const auto parse = file.extension() == ".ogg" ? ClipFormats::FromVorbis : ClipFormats::FromWave;
    auto data = parse(std::move(mapped));
    if (!data) {
        Log::Warning("{}: expected Vorbis or 16-bit PCM sound of one or two channels", file.string());
        return nullptr;
    }
    return std::make_shared<AudioClip>(file.stem().string(), std::move(*data));
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(std::string_view path) {
    // A ".wav" wins over an ".ogg" beside it; the latter gets its turn when the former is missing
    // or fails to parse.
    for (const char* extension : {".wav", ".ogg"}) {
        if (auto clip = LoadFile(ContentPath(path) += extension)) return clip;
    }
    return nullptr;
}

} // namespace tendrio
