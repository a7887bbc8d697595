#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tendrio {

/// One instant of sound; full scale is 1.
struct StereoFrame {
    float left = 0;
    float right = 0;
};

/// One playback's way into a clip. Reading on from where the last read ended is cheap; a jump may cost a seek.
class ClipReader {
public:
    virtual ~ClipReader() = default;
    /// What lies past the clip's end, or cannot be decoded, is silence.
    virtual void Read(std::int64_t firstFrame, std::span<StereoFrame> frames) = 0;
};

/// A sound that any number of voices can play at once; it never changes. Loading decodes nothing: a ".wav" file is
/// played as it is, and an ".ogg" file stays compressed and is decoded while it plays.
class AudioClip {
public:
    /// How a clip's frames are timed and reached.
    struct Data {
        std::int64_t frames = 0;
        int sampleRate = 0;
        std::function<std::unique_ptr<ClipReader>()> openReader;
    };

    AudioClip(std::string name, Data data) : _name(std::move(name)), _data(std::move(data)) {}

    /// From interleaved samples of one or two channels. Throws `std::invalid_argument` for any other shape.
    static std::shared_ptr<AudioClip> Create(std::string name, std::span<const float> samples, int channels,
                                             int sampleRate);
    /// None for a missing file, and with a warning for a damaged one.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);
    /// The clip of the built content at this path, which has no extension.
    static std::shared_ptr<AudioClip> LoadResource(std::string_view path);

    const std::string& Name() const { return _name; }
    std::int64_t Frames() const { return _data.frames; }
    int SampleRate() const { return _data.sampleRate; }
    /// In seconds.
    float Length() const { return static_cast<float>(_data.frames) / static_cast<float>(_data.sampleRate); }

    std::unique_ptr<ClipReader> OpenReader() const { return _data.openReader(); }

private:
    std::string _name;
    Data _data;
};

} // namespace tendrio
