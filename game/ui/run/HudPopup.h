#pragma once

#include <string>

#include "platform/base/Color.h"

namespace tendrio::game {

/// A floating text as the HUD shows it in one frame, in design units from the top left.
struct HudPopup {
    std::string text;
    Color color;
    float x = 0;
    float y = 0;
    float scale = 1;
};

} // namespace tendrio::game
