#pragma once

#include <span>
#include <string_view>

#include "tools/clips/Stage.h"

namespace tendrio::clips {

/// A silent film: its format, and what the stage shows at each moment of it.
struct Clip {
    std::string_view name;
    Vector2 viewSize;
    float seconds;
    void (*paint)(Stage& stage, float time);
};

std::span<const Clip> Clips();

} // namespace tendrio::clips
