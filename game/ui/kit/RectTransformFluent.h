#pragma once

#include <concepts>

#include "platform/ui/RectTransform.h"

/// Lets a fresh label or rect be placed in the expression that made it.
namespace tendrio::game::RectTransformFluent {

RectTransform& also(RectTransform& rect, std::invocable<RectTransform&> auto configure) {
    configure(rect);
    return rect;
}

inline RectTransform& rt(const Component& component) {
    return RectTransform::Of(component);
}

} // namespace tendrio::game::RectTransformFluent
