#pragma once

#include <string_view>

/// What the art build writes and the game reads, in the content folder `atlas/`.
///
/// The index is text. A page's line is followed by those of its sprites:
///
///     page "file" width height
///     sprite "path" x y width height pivotX pivotY pixelsPerUnit texelsPerPixel left bottom right top
///
/// A page file is one byte, its `Detail`, and then one Zstandard stream of premultiplied RGBA rows, bottom first, for
/// each mip level from the smallest.
namespace tendrio::atlas {

inline constexpr std::string_view IndexFile = "sprites.index";
inline constexpr int MipLevels = 5;

enum class Detail : char {
    Plain,
    Fine, ///< Every picture has two texels or more for each of its pixels, so a plain display needs no largest level.
};

} // namespace tendrio::atlas
