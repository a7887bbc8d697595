/*
 * Turns biome definitions into a `BiomeSet` of parallel lists, and supplies five built-in biomes
 * when given none. Each definition adds one entry to every list filled here, so one index picks
 * the palette, music track and dressing kind of the same biome. The built-in table goes through
 * the same conversion as a caller's definitions.
 */
#include "game/core/biomes/BiomeCatalog.h"

namespace tendrio::game::BiomeCatalog {
namespace {

// Takes red, green and blue on a 0 to 255 scale but alpha from 0 to 1, and does not clamp. `C(93,
// 93, 255, 0.23f)` gives about 0.365, 0.365, 1 and 0.23.
constexpr Color C(float r, float g, float b, float a = 1) {
    return {r / 255, g / 255, b / 255, a};
}

} // namespace

BiomeSet Build(std::span<const BiomeDefinition> definitions) {
    if (definitions.empty()) return BuildDefaults();

    BiomeSet set;
    for (const BiomeDefinition& definition : definitions) {
        // The three pushes belong together: skipping one for some definition would shift its list
        // against the others from there on. Order is kept and duplicates stay.
        set.Palettes.push_back(definition.ToBiomeData());
        set.MusicTracks.push_back(definition.musicTrack);
        set.DressingKinds.push_back(definition.dressingKind);
    }
    return set;
}

BiomeSet BuildDefaults() {
    // Position in this table is the biome's index in the result. Here `dressingKind` equals it,
    // but the two are independent, as `Build` copies the kind as given.
    const BiomeDefinition builtIn[] = {
        {
            .displayName = "MIDNIGHT GROTTO",
            .musicTrack = "midnight",
            .dressingKind = 0,
            .background = {C(16, 20, 49), C(9, 13, 37), C(5, 7, 20)},
            .motes = {C(98, 118, 216), C(72, 200, 221), C(166, 118, 255)},
            .leftGlow = C(93, 93, 255, 0.23f),
            .rightGlow = C(27, 204, 224, 0.16f),
            .leftWall = {C(38, 40, 83), C(18, 22, 50)},
            .rightWall = {C(30, 54, 84), C(17, 24, 50)},
            .accent = C(112, 247, 255),
        },
        {
            .displayName = "EMBER RIFT",
            .musicTrack = "ember",
            .dressingKind = 1,
            .background = {C(40, 16, 24), C(22, 10, 18), C(8, 5, 9)},
            .motes = {C(255, 118, 87), C(255, 200, 87), C(222, 76, 121)},
            .leftGlow = C(255, 92, 52, 0.24f),
            .rightGlow = C(255, 185, 62, 0.16f),
            .leftWall = {C(84, 39, 41), C(37, 19, 24)},
            .rightWall = {C(73, 48, 31), C(33, 20, 25)},
            .accent = C(255, 180, 93),
        },
        {
            .displayName = "VERDANT HOLLOW",
            .musicTrack = "verdant",
            .dressingKind = 2,
            .background = {C(9, 37, 30), C(7, 23, 17), C(3, 11, 10)},
            .motes = {C(96, 235, 160), C(184, 237, 98), C(56, 200, 176)},
            .leftGlow = C(52, 207, 137, 0.22f),
            .rightGlow = C(154, 224, 77, 0.15f),
            .leftWall = {C(33, 73, 56), C(16, 37, 30)},
            .rightWall = {C(33, 68, 61), C(13, 33, 30)},
            .accent = C(112, 247, 177),
        },
        {
            .displayName = "GLACIAL VAULT",
            .musicTrack = "glacial",
            .dressingKind = 3,
            .background = {C(16, 36, 58), C(9, 23, 42), C(4, 11, 23)},
            .motes = {C(154, 232, 255), C(114, 167, 255), C(221, 247, 255)},
            .leftGlow = C(91, 197, 255, 0.23f),
            .rightGlow = C(126, 153, 255, 0.16f),
            .leftWall = {C(41, 79, 104), C(16, 39, 55)},
            .rightWall = {C(40, 63, 92), C(17, 31, 52)},
            .accent = C(169, 236, 255),
        },
        {
            .displayName = "VIOLET ABYSS",
            .musicTrack = "violet",
            .dressingKind = 4,
            .background = {C(36, 17, 55), C(19, 10, 38), C(8, 5, 18)},
            .motes = {C(210, 121, 255), C(255, 117, 189), C(125, 108, 255)},
            .leftGlow = C(199, 87, 255, 0.23f),
            .rightGlow = C(255, 75, 170, 0.15f),
            .leftWall = {C(75, 42, 96), C(33, 21, 47)},
            .rightWall = {C(61, 39, 86), C(26, 19, 46)},
            .accent = C(220, 140, 255),
        },
    };
    // The table is not empty, so `Build` does not call back here; an empty one would recurse
    // without end.
    return Build(builtIn);
}

} // namespace tendrio::game::BiomeCatalog
