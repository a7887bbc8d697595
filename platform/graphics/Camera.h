#pragma once

#include "platform/base/Color.h"
#include "platform/base/Vector.h"
#include "platform/graphics/LastEnabled.h"

namespace tendrio {

/// An orthographic view of the world that fills the `Screen`, centred on its object and rolled with it. Without a
/// current camera the world is not drawn.
class Camera : public LastEnabled<Camera> {
public:
    /// Half the height of the view, in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float halfHeight) { _orthographicSize = halfHeight; }
    /// Width over height.
    float Aspect() const;

    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }

    /// Whether the current `PostProcessVolume` applies.
    bool RenderPostProcessing() const { return _renderPostProcessing; }
    void SetRenderPostProcessing(bool applies) { _renderPostProcessing = applies; }

    /// To pixels of the picture.
    Affine2 WorldToScreen() const;

private:
    float _orthographicSize = 5;
    Color _backgroundColor = Color::Black();
    bool _renderPostProcessing = false;
};

} // namespace tendrio
