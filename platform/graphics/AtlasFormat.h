#pragma once

#include <string_view>

/// What the art build writes and the game reads, in the content folder `atlas/`.
///
/// The index is text. A page's line is followed by those of its sprites:
///
///     page "file" width height
///     sprite "path" x y width height pivotX pivotY pixelsPerUnit texelsPerPixel left bottom right top
///
/// A page file is one Zstandard stream of premultiplied RGBA rows, bottom first, for each mip level from the largest.
namespace tendrio::atlas {

inline constexpr std::string_view IndexFile = "sprites.index";
inline constexpr int MipLevels = 5;

} // namespace tendrio::atlas
