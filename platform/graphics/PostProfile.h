#pragma once

#include <optional>
#include <string>

#include "platform/base/Color.h"

namespace tendrio {

struct Bloom {
    float threshold = 0.9f; ///< The brightness, 0 to 1, around which things begin to glow.
    float intensity = 0;
    float scatter = 0.7f; ///< How far the glow spreads, 0 to 1.
    Color tint{1, 1, 1, 1};
};

struct ColorAdjustments {
    float postExposure = 0; ///< In stops.
    float contrast = 0;     ///< From -100 to 100, like the saturation.
    float saturation = 0;
};

struct Vignette {
    float intensity = 0; ///< From 0 to 1, like the smoothness.
    float smoothness = 0.2f;
    Color color{0, 0, 0, 1};
};

struct ChromaticAberration {
    float intensity = 0; ///< From 0 to 1.
};

/// The effects of the post pass. One that is absent, or left at its defaults, changes nothing.
struct PostProfile {
    std::string name{};
    std::optional<Bloom> bloom{};
    std::optional<ColorAdjustments> colorAdjustments{};
    std::optional<Vignette> vignette{};
    std::optional<ChromaticAberration> chromaticAberration{};
};

} // namespace tendrio
