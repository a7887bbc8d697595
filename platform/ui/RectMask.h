#pragma once

#include "platform/ui/UiComponent.h"

namespace tendrio {

/// Clips the drawing and the taps of everything below its element to the element's box on the screen.
class RectMask final : public UiPart<RectMask, &RectTransform::Parts::mask> {};

} // namespace tendrio
