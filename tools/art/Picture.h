#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace tendrio::art {

/// One sprite to be made: a self-contained drawing with the settings that content/art/README.md describes.
struct Picture {
    std::string path;
    std::string atlas;
    std::filesystem::path source;
    std::string svg;
    int width = 0; ///< In texels, like the height.
    int height = 0;
    float scale = 3;
    float pixelsPerUnit = 1;
    std::array<float, 2> pivot{0.5f, 0.5f};
    std::array<float, 4> border{};
};

/// Every variant of every drawing below `folder`. Throws with the file and the field at fault.
std::vector<Picture> FindArt(const std::filesystem::path& folder);

/// The ISO countries' flags of the `flag-icons` package in `folder`.
std::vector<Picture> FindFlags(const std::filesystem::path& folder);

} // namespace tendrio::art
