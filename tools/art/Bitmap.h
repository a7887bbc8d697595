#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace tendrio::art {

/// Premultiplied RGBA texels, bottom row first.
class Bitmap {
public:
    using Texel = std::array<std::uint8_t, 4>;

    Bitmap(int width, int height);
    static Bitmap ReadPng(const std::filesystem::path& file);

    /// Fills a cell with `picture`, set in from the cell's lower left corner by `margin`, and with its edge texels
    /// repeated all around it.
    void FillCell(int x, int y, int width, int height, const Bitmap& picture, int margin);
    Bitmap Halved() const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    Texel& At(int x, int y) { return _texels[static_cast<std::size_t>(y * _width + x)]; }
    const Texel& At(int x, int y) const { return _texels[static_cast<std::size_t>(y * _width + x)]; }
    std::string_view Bytes() const;

private:
    int _width;
    int _height;
    std::vector<Texel> _texels;
};

} // namespace tendrio::art
