#pragma once

#include <string>

#include "platform/ui/Image.h"

namespace tendrio::game {

/// The centre of `target`, as the anchored position of a flyer on `layer`.
Vector2 LocalPointIn(const RectTransform& layer, const RectTransform& target);

/// A copy of `icon` that lets taps through, for an effect to move over `layer` and then destroy. It starts on the centre
/// of `source`, scaled to nothing.
RectTransform& AddFlyer(RectTransform& layer, std::string name, const Image& icon, const RectTransform& source);

} // namespace tendrio::game
