#pragma once

#include "platform/scene/Transform.h"

namespace tendrio {

enum class Space { World, Self };
/// `Anchor` is a UI rect's anchored position, and throws for any other transform.
enum class PositionMotionSource { Local, World, Anchor };

/// What the steps that move a transform share.
namespace MotionSequenceUtility {

Vector3 GetPosition(const Transform& target, PositionMotionSource source);
void SetPosition(Transform& target, PositionMotionSource source, Vector3 value);
/// Warns of a local position on a UI rect, which its anchors move.
void ValidatePositionSource(const Transform& target, PositionMotionSource source);

Quaternion GetRotation(const Transform& target, Space space);
void SetRotation(Transform& target, Space space, Quaternion value);
/// In degrees.
Vector3 GetAngles(const Transform& target, Space space);
void SetAngles(Transform& target, Space space, Vector3 value);

/// `frequency` half swings from rest to rest, dying away by `dampingRatio`.
float EvaluatePunchStrength(int frequency, float dampingRatio, float t);

} // namespace MotionSequenceUtility
} // namespace tendrio
