/*
 * Turns uncompressed samples into clip data: a frame count, a rate and a function that makes a new
 * reader at each call. Both ways in end in FromPcm, which checks the figures. The readers share
 * one block of samples and hold its owner, a copied vector or the mapped file, so their span stays
 * valid.
 */
#include <cstring>
#include <limits>
#include <vector>

#include "platform/audio/ClipFormats.h"

namespace tendrio::ClipFormats {
namespace {

/// Whatever owns the samples.
using Keeper = std::shared_ptr<const void>;

template <class Sample>
class PcmReader final : public ClipReader {
public:
    PcmReader(Keeper keeper, std::span<const Sample> samples, int channels)
        : _keeper(std::move(keeper)), _samples(samples), _channels(channels) {}

    void Read(std::int64_t firstFrame, std::span<StereoFrame> frames) override {
        auto left = static_cast<std::size_t>(firstFrame * _channels);
        for (StereoFrame& frame : frames) {
            // The frame's last channel. In stereo, frame 3 takes samples 6 and 7; in mono this
            // equals `left`, so both sides get the same sample. Frames past the end come out
            // silent.
            const std::size_t right = left + _channels - 1;
            frame = right < _samples.size() ? StereoFrame{_samples[left] / FullScale, _samples[right] / FullScale}
                                            : StereoFrame{};
            left += _channels;
        }
    }

private:
    // Integers are divided by their largest value, 32767 for 16 bits, so the lowest, -32768, lands
    // just beyond -1. Float samples pass unchanged.
    static constexpr float FullScale = std::is_integral_v<Sample> ? std::numeric_limits<Sample>::max() : 1;

    Keeper _keeper;
    std::span<const Sample> _samples;
    int _channels;
};

template <class Sample>
std::optional<AudioClip::Data> FromPcm(Keeper keeper, std::span<const Sample> samples, int channels, int sampleRate) {
    if (channels < 1 || channels > 2 || sampleRate <= 0 || std::ssize(samples) < channels) return std::nullopt;
    // An incomplete last frame is dropped: 7 samples in stereo make 3 frames.
    const std::int64_t frames = std::ssize(samples) / channels;
    return AudioClip::Data{frames, sampleRate,
                           [=] { return std::make_unique<PcmReader<Sample>>(keeper, samples, channels); }};
}

/// The start of a "fmt " chunk, little-endian like every machine that the game runs on.
struct WaveFormat {
    std::uint16_t encoding;
    std::uint16_t channels;
    std::int32_t sampleRate;
    std::uint32_t bytesPerSecond;
    std::uint16_t bytesPerFrame;
    std::uint16_t bitsPerSample;
};

/// Empty when there is no such chunk or it is cut short.
std::string_view FindChunk(std::string_view chunks, std::string_view id) {
    constexpr std::size_t HeaderSize = 8;
    while (chunks.size() >= HeaderSize) {
        std::uint32_t size = 0;
        std::memcpy(&size, chunks.data() + id.size(), sizeof size);
        // The loop condition keeps this subtraction from wrapping, and adding to `size` instead
        // could overflow on a huge value.
        if (size > chunks.size() - HeaderSize) break;
        if (chunks.starts_with(id)) return chunks.substr(HeaderSize, size);
        // A chunk of odd size has a padding byte after it: one of 5 bytes takes 8 + 5 + 1 = 14.
        // The cap allows for a last chunk that lacks its padding.
        chunks.remove_prefix(std::min(HeaderSize + size + size % 2, chunks.size()));
    }
    return {};
}

} // namespace

std::optional<AudioClip::Data> FromSamples(std::span<const float> samples, int channels, int sampleRate) {
    // Readers can be made long after this call, so they need samples that do not depend on the
    // caller's memory.
    const auto copy = std::make_shared<const std::vector<float>>(samples.begin(), samples.end());
    return FromPcm<float>(copy, *copy, channels, sampleRate);
}

std::optional<AudioClip::Data> FromWave(std::shared_ptr<const MappedFile> file) {
    constexpr std::string_view Kind = "WAVE";
    constexpr std::uint16_t Pcm = 1;
    const std::string_view body = FindChunk(file->Bytes(), "RIFF");
    if (!body.starts_with(Kind)) return std::nullopt;
    // Both searches start from the same place, so the two chunks may come in either order, with
    // others between.
    const std::string_view header = FindChunk(body.substr(Kind.size()), "fmt ");
    const std::string_view data = FindChunk(body.substr(Kind.size()), "data");
    if (header.size() < sizeof(WaveFormat) || data.size() < sizeof(std::int16_t)) return std::nullopt;

    WaveFormat format{};
    std::memcpy(&format, header.data(), sizeof format);
    if (format.encoding != Pcm || format.bitsPerSample != 16) return std::nullopt;
    // Chunks start at even offsets, so the samples are aligned.
    const std::span samples(reinterpret_cast<const std::int16_t*>(data.data()), data.size() / sizeof(std::int16_t));
    // The span points into the mapping, not into `file`, so moving the pointer leaves it valid.
    return FromPcm(std::move(file), samples, format.channels, format.sampleRate);
}

} // namespace tendrio::ClipFormats
