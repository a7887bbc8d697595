/*
 * Maps the world to pixels by moving the camera's position to zero, then undoing its roll, zooming
 * and shifting to the middle of the picture.
 */
#include "platform/graphics/Camera.h"

#include "platform/graphics/Screen.h"
#include "platform/scene/Transform.h"

namespace tendrio {

float Camera::Aspect() const {
    return Screen::Size().x / Screen::Size().y;
}

Affine2 Camera::WorldToScreen() const {
    const Affine2 placement = GetTransform().LocalToWorld();
    const Vector2 centre = Screen::Size() / 2;
    // The factor is pixels per world unit: a picture 1080 high at size 5 gives 540 / 5 = 108.
    // Normalizing keeps the object's scale out of the zoom.
    const Vector2 roll = placement.right.Normalized() * (centre.y / _orthographicSize);
    const Affine2 turnBackAndZoom{{roll.x, -roll.y}, {roll.y, roll.x}, centre};
    return turnBackAndZoom * Affine2{.origin = -placement.origin};
}

} // namespace tendrio
