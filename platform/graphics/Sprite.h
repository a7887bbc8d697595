#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Vector.h"
#include "platform/graphics/Texture.h"

namespace tendrio {

/// The edges of a sprite that keep their size when it is drawn sliced or tiled.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool operator==(const SpriteBorder&) const = default;
};

/// An unchanging region of a texture, shared by all who draw it.
///
/// Sizes come in *pixels* and in world *units*. A pixel is one of the source picture: a texel of a texture made in
/// code, or one unit of an SVG file, however finely the build rendered it.
class Sprite {
public:
    struct Layout {
        Vector2 pivot{0.5f, 0.5f}; ///< From (0, 0) at the lower left corner to (1, 1).
        float pixelsPerUnit = 100;
        SpriteBorder border{}; ///< In pixels.
        float texelsPerPixel = 1;
    };

    Sprite(std::shared_ptr<Texture> texture, Rect texels, const Layout& layout, std::string name = {});

    /// A sprite of the whole texture, named after it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Layout& layout);
    /// The picture that the build made for `path` (see content/art/README.md), or null. It reads no texels.
    static std::shared_ptr<Sprite> LoadResource(std::string_view path);

    /// The last step of the resource path.
    const std::string& Name() const { return _name; }
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    /// The region in texture coordinates.
    const Rect& Uv() const { return _uv; }
    Vector2 Pivot() const { return _layout.pivot; }
    float PixelsPerUnit() const { return _layout.pixelsPerUnit; }

    Vector2 PixelSize() const { return _pixelSize; }
    /// In pixels.
    const SpriteBorder& Border() const { return _layout.border; }
    bool HasBorder() const { return _layout.border != SpriteBorder{}; }
    /// In units: what the sprite covers in the world at scale 1.
    Vector2 Size() const { return _pixelSize / _layout.pixelsPerUnit; }
    /// The rectangle of that size whose pivot is on the origin.
    Rect RectAroundPivot(Vector2 size) const { return {-size.x * Pivot().x, -size.y * Pivot().y, size.x, size.y}; }

private:
    std::shared_ptr<Texture> _texture;
    Layout _layout;
    Rect _uv;
    Vector2 _pixelSize;
    std::string _name;
};

} // namespace tendrio
