#pragma once

#include <memory>

#include "platform/ui/Graphic.h"

namespace tendrio {

class Texture;

/// A whole texture, such as a video's, stretched over the element's rect; with no texture, a plain rectangle.
class RawImage final : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    const Rect& UvRect() const { return _uv; }
    void SetUvRect(const Rect& uv) { _uv = uv; }

    void Draw(Painter& painter, const Rect& rect) override;

private:
    std::shared_ptr<Texture> _texture;
    Rect _uv{0, 0, 1, 1};
};

} // namespace tendrio
