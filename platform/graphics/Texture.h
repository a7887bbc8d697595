#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Vector.h"
#include "platform/graphics/Color32.h"

namespace tendrio {

enum class TextureFormat {
    Rgba,  ///< Four bytes a texel, premultiplied.
    Alpha, ///< One byte a texel: white at that opacity, or a distance field.
};

enum class TextureWrap { Clamp, Repeat };

/// A block of texels, counted from the texture's lower left corner.
struct TexelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// A picture, filtered bilinearly. Row 0 is the bottom one, and texture coordinates run from (0, 0) at the lower left
/// corner to (1, 1). A texture is plain memory: the renderer copies it to the GPU when it is first drawn, and after
/// that the rows that have changed, so code that makes textures runs without a display.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    /// A transparent texture. Throws `std::invalid_argument` unless both sides are positive.
    static std::shared_ptr<Texture> Create(int width, int height, TextureFormat format = TextureFormat::Rgba,
                                           TextureWrap wrap = TextureWrap::Clamp);
    /// A read-only page of the art atlas. Its texels stay in the file until they are drawn.
    static std::shared_ptr<Texture> FromAtlasPage(std::filesystem::path file, int width, int height);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    int Width() const { return _width; }
    int Height() const { return _height; }
    Vector2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    TextureFormat Format() const { return _format; }
    TextureWrap Wrap() const { return _wrap; }
    int BytesPerTexel() const { return _format == TextureFormat::Rgba ? 4 : 1; }

    /// Replaces every texel of an RGBA texture by colours that are not premultiplied.
    void SetPixels(std::span<const Color32> pixels);
    /// Replaces a block by tightly packed rows in the texture's own format, bottom row first. Throws
    /// `std::invalid_argument` when the block leaves the texture or `bytes` is not of its size.
    void Write(TexelRect block, std::span<const std::uint8_t> bytes);
    /// The stored, premultiplied texel.
    Color32 Pixel(int x, int y) const;

    /// Has the renderer upload the texture in one of the next frames, so that its first use causes no stall.
    void Prewarm() const;

    /// Counts the writes so far.
    std::uint32_t Revision() const { return _revision; }

private:
    friend class TextureCache;

    Texture(int width, int height, TextureFormat format, TextureWrap wrap);
    static std::shared_ptr<const Texture> NextToPrewarm();
    std::size_t OffsetOf(int x, int y) const;
    void RequireInside(TexelRect block) const;

    std::string _name;
    int _width;
    int _height;
    TextureFormat _format;
    TextureWrap _wrap;
    std::filesystem::path _pageFile;
    std::vector<std::uint8_t> _bytes;
    std::vector<std::uint32_t> _rowRevisions;
    std::uint32_t _revision = 0;
};

} // namespace tendrio
