#pragma once

#include <optional>

#include "platform/base/Color.h"
#include "platform/graphics/DrawList.h"

namespace tendrio {

/// What a graphic draws with. The list is already set to the element's local space and clip; every colour that goes
/// into it is first put through `Shade`.
class Painter {
public:
    /// With a `silhouette`, everything comes out in that colour: the copy for a shadow or an outline.
    Painter(DrawList& list, Color tint, std::optional<Color> silhouette = std::nullopt)
        : _list(list), _tint(tint), _silhouette(silhouette) {}

    DrawList& List() const { return _list; }

    Color Shade(Color color) const {
        const Color tinted = color * _tint;
        return _silhouette ? Color{_silhouette->r, _silhouette->g, _silhouette->b, _silhouette->a * tinted.a} : tinted;
    }

    void AddQuad(const Paint& paint, const Rect& rect, const Rect& uv, Color color) const {
        _list.AddQuad(paint, rect, uv, Shade(color));
    }

private:
    DrawList& _list;
    Color _tint;
    std::optional<Color> _silhouette;
};

} // namespace tendrio
