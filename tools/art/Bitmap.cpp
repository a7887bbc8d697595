/*
 * Loads PNGs into premultiplied texels, copies them into padded cells, and shrinks the result for
 * the mip levels. Premultiplying on load lets Halved average the channels plainly, without colour
 * from transparent texels leaking in.
 */
#include "tools/art/Bitmap.h"

#include <algorithm>
#include <stdexcept>

#include <png.h>

namespace tendrio::art {

Bitmap::Bitmap(int width, int height)
    : _width(width), _height(height), _texels(static_cast<std::size_t>(width * height)) {}

Bitmap Bitmap::ReadPng(const std::filesystem::path& file) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    const auto require = [&](int succeeded) {
        if (!succeeded) throw std::runtime_error(file.string() + ": " + png.message);
    };
    require(png_image_begin_read_from_file(&png, file.c_str()));
    png.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(png.width), static_cast<int>(png.height));
    // A negative stride makes libpng store the bottom row first.
    const int bottomUpStride = -4 * bitmap._width;
    require(png_image_finish_read(&png, nullptr, bitmap._texels.data(), bottomUpStride, nullptr));

    for (Texel& texel : bitmap._texels) {
        // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100.
        for (std::size_t c = 0; c < 3; ++c) texel[c] = static_cast<std::uint8_t>((texel[c] * texel[3] + 127) / 255);
    }
    return bitmap;
}

void Bitmap::FillCell(int x, int y, int width, int height, const Bitmap& picture, int margin) {
    for (int row = 0; row < height; ++row) {
        // Clamping repeats the edge texels. With a margin of 8 and a width of 20, columns 0 to 8
        // read texel 0, and those from 27 on read texel 19.
        const int sourceRow = std::clamp(row - margin, 0, picture._height - 1);
        for (int column = 0; column < width; ++column) {
            At(x + column, y + row) = picture.At(std::clamp(column - margin, 0, picture._width - 1), sourceRow);
        }
    }
}

Bitmap Bitmap::Halved() const {
    Bitmap half(_width / 2, _height / 2);
    // An odd last row or column is left out.
    for (int y = 0; y < _height - 1; y += 2) {
        for (int x = 0; x < _width - 1; x += 2) {
            for (std::size_t c = 0; c < 4; ++c) {
                const int sum = At(x, y)[c] + At(x + 1, y)[c] + At(x, y + 1)[c] + At(x + 1, y + 1)[c];
                half.At(x / 2, y / 2)[c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

std::string_view Bitmap::Bytes() const {
    // The view is good only while this bitmap lives and is not assigned to.
    return {reinterpret_cast<const char*>(_texels.data()), _texels.size() * sizeof(Texel)};
}

} // namespace tendrio::art
