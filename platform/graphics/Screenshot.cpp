/*
 * Holds a picture read back from OpenGL, to be probed by pixel or saved as a PNG. The rows stay
 * bottom-up in memory as OpenGL delivers them, and only the export turns them over.
 */
#include "platform/graphics/Screenshot.h"

#include <stdexcept>

#include <GLES3/gl3.h>
#include <png.h>

#include "platform/graphics/OffscreenRenderer.h"

namespace tendrio {

Screenshot::Screenshot(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width * height)) {}

Screenshot Screenshot::Take() {
    OffscreenRenderer& renderer = OffscreenRenderer::Shared();
    renderer.Compose();
    renderer.Draw();
    return renderer.Read();
}

Screenshot Screenshot::ReadFramebuffer(int width, int height) {
    Screenshot shot(width, height);
    // Four bytes a pixel make each row a multiple of 4 long, so the default pack alignment adds no
    // padding between rows.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, shot._pixels.data());
    return shot;
}

Color32 Screenshot::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) throw std::out_of_range("The pixel is outside the screenshot.");
    return _pixels[static_cast<std::size_t>(y * _width + x)];
}

void Screenshot::SavePng(const std::filesystem::path& file) const {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(_width);
    png.height = static_cast<png_uint_32>(_height);
    png.format = PNG_FORMAT_RGBA;
    png.flags = PNG_IMAGE_FLAG_FAST;
    // To libpng a negative stride means that the bottom row comes first in memory. At a width of
    // 390 it is -1560.
    const int bottomUpStride = -4 * _width;
    if (!png_image_write_to_file(&png, file.c_str(), 0, _pixels.data(), bottomUpStride, nullptr)) {
        throw std::runtime_error(file.string() + ": " + png.message);
    }
}

} // namespace tendrio
