/*
 * Turns the raw numbers of an authored level into the values that play uses, and builds the
 * built-in level. A field at zero counts as left unset, and each helper puts a usable value in its
 * place. Nothing is written back, so code that reads the field directly still sees the zero.
 */
#include "game/core/tutorial/LevelDefinition.h"

#include <algorithm>

namespace tendrio::game {
namespace {

// Negative values count as unset too, so a label authored with an offset of 0 or -5 gets the
// default of 42.
float AuthoredOr(float authored, float fallback) {
    constexpr float LeftUnset = 0.01f;
    return authored > LeftUnset ? authored : fallback;
}

} // namespace

float LevelDefinition::BeatSeconds(const Beat& beat) const {
    constexpr float ShortestDefault = 0.5f;
    // The half second bounds only the default: a level default of 0 gives 0.5, while an authored
    // 0.2 stays 0.2.
    return AuthoredOr(beat.holdSeconds, std::max(defaultBeatSeconds, ShortestDefault));
}

int LevelDefinition::RequiredCount(const Beat& beat) {
    return std::max(beat.requiredCount, 1);
}

float LevelDefinition::DeadlineY(const Beat& beat, float nextBeatY) {
    return AuthoredOr(beat.requireByY, nextBeatY);
}

float LevelDefinition::LabelOffset(const LabelPlacement& label) {
    constexpr float DefaultOffset = 42;
    return AuthoredOr(label.offsetY, DefaultOffset);
}

LevelDefinition LevelDefinition::CreateTutorialDefault() {
    const Beat holdToGrapple{
        .y = 250,
        .textKey = "holdtograpple",
        .fallbackText = "Hold anywhere to grapple",
        .requirement = BeatRequirement::Grapple,
        .requiredCount = 1,
        .requireByY = 450,
        .timeScale = 0.5f,
    };
    // It lies just past the first beat's deadline of 450, but can fire sooner, once the grapple is
    // done.
    const Beat releaseToFly{
        .y = 460,
        .textKey = "releasetofly",
        .fallbackText = "Let go to fly",
        .requirement = BeatRequirement::Release,
        .requiredCount = 1,
        .requireByY = 900,
        .followsPrevious = true,
    };
    return {
        .handoffY = 1200,
        .anchors = {{195, 150}, {250, 400}, {95, 650}, {300, 900}, {110, 1150}},
        .stars = {{175, 530}, {200, 780}, {205, 1030}},
        .beats = {holdToGrapple, releaseToFly},
    };
}

} // namespace tendrio::game
