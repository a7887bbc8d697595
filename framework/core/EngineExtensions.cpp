/*
 * Finds the object that a collider belongs to, and fits a rectangle to its parent.
 */
#include "framework/core/EngineExtensions.h"

#include "platform/ui/RectTransform.h"

namespace tendrio::EngineExtensions {

GameObject& GetRoot(const Collider& collider) {
    const Body* body = collider.AttachedBody();
    return body ? body->Owner() : collider.Owner();
}

void FillParent(RectTransform& rect) {
    rect.SetLocalPosition({});
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    // With the anchors on the parent's corners, zero offsets leave no margin.
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    rect.SetLocalScale(1);
}

} // namespace tendrio::EngineExtensions
