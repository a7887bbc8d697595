#pragma once

#include <cstdint>

#include "platform/graphics/DrawList.h"
#include "platform/scene/Component.h"

namespace tendrio {

/// A component that the camera draws while it is enabled and active. A higher sorting order lies on top; of two with
/// the same order, the one made later does. Depth plays no part.
class Renderer : public Component {
public:
    Renderer();

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    BlendMode Blend() const { return _blend; }
    void SetBlend(BlendMode blend) { _blend = blend; }

    /// Adds every renderer that shows, back to front.
    static void DrawAll(DrawList& list, const Affine2& worldToPixels);

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// The list's transform is that of the renderer's object.
    virtual void Draw(DrawList& list) const = 0;

private:
    struct Registry;

    int _sortingOrder = 0;
    BlendMode _blend = BlendMode::Alpha;
    std::uint32_t _serial;
    std::size_t _registryIndex = 0;
};

} // namespace tendrio
