#pragma once

#include <filesystem>

#include "tools/art/Picture.h"

namespace tendrio::art {

std::filesystem::path PngOf(const Picture& picture, const std::filesystem::path& pngFolder);

/// Renders the picture with `rsvg-convert`, unless its PNG was made from the same drawing at the same size.
void Rasterize(const Picture& picture, const std::filesystem::path& pngFolder);

} // namespace tendrio::art
