/*
 * Each power mode swings between two fixed colours on a sine of the ambient time, at its own rate.
 */
#include "game/rendering/Tints.h"

namespace tendrio::game::Tints {
namespace {

// The weight stays within 0 to 1: at angle 0, offset 0 gives an even mix and offset 0.25 gives
// `to`.
Color Shimmer(Color from, Color to, float angle, float offset) {
    return Lerp(from, to, 0.5f + 0.5f * std::sin(angle + 2 * Pi * offset));
}

} // namespace

Color Invincible(float ambientTime, float offset) {
    return Shimmer(Color::Bytes(112, 247, 255), Color::Bytes(255, 246, 213), 11 * ambientTime, offset);
}

Color Vacuum(float ambientTime, float offset, float alpha) {
    return Shimmer({1, 0.31f, 0.85f, alpha}, {0.64f, 0.42f, 1, alpha}, 8 * ambientTime, offset);
}

Color StarBomb(float ambientTime, float offset, float alpha) {
    return Shimmer({1, 0.36f, 0.24f, alpha}, {1, 0.82f, 0.25f, alpha}, 10 * ambientTime, offset);
}

} // namespace tendrio::game::Tints
