#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/core/biomes/BiomeDefinition.h"

namespace tendrio::game {

/// The biomes of a game as three parallel lists. A run shows the one at its biome tier modulo `Count()`.
struct BiomeSet {
    std::vector<BiomeData> Palettes;
    std::vector<std::string> MusicTracks;
    std::vector<int> DressingKinds;

    int Count() const { return static_cast<int>(Palettes.size()); }
};

namespace BiomeCatalog {

/// One biome for each definition, or the built-in ones when there is none.
BiomeSet Build(std::span<const BiomeDefinition> definitions);
BiomeSet BuildDefaults();

} // namespace BiomeCatalog
} // namespace tendrio::game
