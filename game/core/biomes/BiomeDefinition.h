#pragma once

#include <array>
#include <string>

#include "platform/base/Color.h"

namespace tendrio::game {

/// The look of one stretch of the shaft.
struct BiomeData {
    std::string name{};
    std::array<Color, 3> background{}; ///< A gradient, top to bottom.
    std::array<Color, 3> motes{};
    Color leftGlow{};
    Color rightGlow{};
    std::array<Color, 2> leftWall{};
    std::array<Color, 2> rightWall{};
    Color accent{};
};

/// A biome as a designer writes it in the tuning. Colours that are left out are transparent black.
struct BiomeDefinition {
    static constexpr Color Unset{0, 0, 0, 0};

    std::string displayName = "NEW BIOME";
    std::string musicTrack = "midnight";
    int dressingKind = 0;
    std::array<Color, 3> background{Unset, Unset, Unset};
    std::array<Color, 3> motes{Unset, Unset, Unset};
    Color leftGlow = Unset;
    Color rightGlow = Unset;
    std::array<Color, 2> leftWall{Unset, Unset};
    std::array<Color, 2> rightWall{Unset, Unset};
    Color accent = Unset;

    BiomeData ToBiomeData() const {
        return {displayName, background, motes, leftGlow, rightGlow, leftWall, rightWall, accent};
    }
};

} // namespace tendrio::game
