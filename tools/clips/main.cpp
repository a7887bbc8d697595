// Paints one of the game's clips from its art, and writes the frames to standard output for ffmpeg to encode.

#include <algorithm>
#include <iostream>

#include "tools/clips/Clips.h"

namespace tendrio::clips {
namespace {

constexpr int FramesPerSecond = 30;
constexpr float PixelsPerUnit = 1.5f;

/// As a PAM picture, which states its own size.
void WriteFrame(const art::Bitmap& frame) {
    std::cout << "P7\nWIDTH " << frame.Width() << "\nHEIGHT " << frame.Height()
              << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n"
              << frame.Bytes();
}

void Film(std::string_view name, const std::filesystem::path& pictureFolder) {
    const auto clip = std::ranges::find(Clips(), name, &Clip::name);
    if (clip == Clips().end()) throw std::runtime_error("There is no clip named " + std::string(name));

    Stage stage(pictureFolder, clip->viewSize, PixelsPerUnit);
    for (int frame = 0; frame < RoundToInt(clip->seconds * FramesPerSecond); ++frame) {
        clip->paint(stage, static_cast<float>(frame) / FramesPerSecond);
        WriteFrame(stage.Frame());
    }
}

} // namespace
} // namespace tendrio::clips

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tendrio-clips CLIP PNG_FOLDER\n";
        return 2;
    }
    try {
        tendrio::clips::Film(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
