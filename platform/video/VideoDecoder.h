#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace tendrio {

class AudioClip;
class Texture;

/// Reads a video file picture by picture; times are seconds from its start. Whatever goes wrong is thrown as a
/// `std::runtime_error`.
class VideoDecoder {
public:
    explicit VideoDecoder(const std::filesystem::path& file);
    ~VideoDecoder();

    int Width() const;
    int Height() const;
    double Length() const;

    /// Decodes the next picture and answers when it is due; none after the last.
    std::optional<double> NextPicture();
    /// Scales the picture last decoded to fill an RGBA texture.
    void CopyPictureTo(Texture& texture);
    void Rewind();

    /// The file's whole sound track, or none when it has none.
    static std::shared_ptr<AudioClip> DecodeSound(const std::filesystem::path& file);

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace tendrio
