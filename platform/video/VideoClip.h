#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tendrio {

/// A video file. Having one costs nothing: it is first opened when its size or length is asked for. Those are 0 for
/// a damaged file, whose error comes when a player prepares it.
class VideoClip {
public:
    explicit VideoClip(std::filesystem::path file) : _file(std::move(file)) {}

    /// The ".mp4" file of the built content at this path, which has no extension; none when it is missing.
    static std::shared_ptr<VideoClip> LoadResource(std::string_view path);

    const std::filesystem::path& File() const { return _file; }
    std::string Name() const { return _file.stem().string(); }
    int Width() const { return Probe().width; }
    int Height() const { return Probe().height; }
    /// In seconds.
    double Length() const { return Probe().length; }

private:
    struct Facts {
        int width = 0;
        int height = 0;
        double length = 0;
    };
    const Facts& Probe() const;

    std::filesystem::path _file;
    mutable std::optional<Facts> _facts;
};

} // namespace tendrio
