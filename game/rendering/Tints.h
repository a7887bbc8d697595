#pragma once

#include "platform/base/Color.h"

/// The shimmering colours of the power modes. `offset` shifts the shimmer by that many whole cycles.
namespace tendrio::game::Tints {

Color Invincible(float ambientTime, float offset);
Color Vacuum(float ambientTime, float offset, float alpha);
Color StarBomb(float ambientTime, float offset, float alpha);

} // namespace tendrio::game::Tints
