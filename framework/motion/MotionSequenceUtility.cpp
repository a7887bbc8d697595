/*
 * Reads and writes a transform's position and rotation in the space that a step asks for, and
 * computes the strength of a punch. It keeps no state.
 */
#include "framework/motion/MotionSequenceUtility.h"

#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/ui/RectTransform.h"

namespace tendrio::MotionSequenceUtility {
namespace {

RectTransform& RequireRect(const Transform& target) {
    if (auto* rect = target.GetComponent<RectTransform>()) return *rect;
    throw std::invalid_argument("Transform For Anchor Tween Is not a Rect Transform");
}

} // namespace

Vector3 GetPosition(const Transform& target, PositionMotionSource source) {
    if (source == PositionMotionSource::Local) return target.LocalPosition();
    if (source == PositionMotionSource::World) return target.Position();
    const Vector2 anchored = RequireRect(target).AnchoredPosition();
    // An anchored position has no depth, so z comes from the local position, where SetPosition
    // writes it.
    return {anchored.x, anchored.y, target.LocalPosition().z};
}

void SetPosition(Transform& target, PositionMotionSource source, Vector3 value) {
    if (source == PositionMotionSource::Local) return target.SetLocalPosition(value);
    if (source == PositionMotionSource::World) return target.SetPosition(value);
    RectTransform& rect = RequireRect(target);
    // Only z is wanted here, but x and y go to 0 with it, so the anchored position has to be set
    // afterwards.
    rect.SetLocalPosition({0, 0, value.z});
    rect.SetAnchoredPosition(value.XY());
}

void ValidatePositionSource(const Transform& target, PositionMotionSource source) {
    if (source == PositionMotionSource::Local && target.GetComponent<RectTransform>())
        Log::Warning("A Local Tween May Behave Unexpectedly on The Rect Transform {0}, Use Anchor or World",
                     target.Name());
}

Quaternion GetRotation(const Transform& target, Space space) {
    return space == Space::World ? target.Rotation() : target.LocalRotation();
}

void SetRotation(Transform& target, Space space, Quaternion value) {
    space == Space::World ? target.SetRotation(value) : target.SetLocalRotation(value);
}

Vector3 GetAngles(const Transform& target, Space space) {
    return GetRotation(target, space).EulerAngles();
}

void SetAngles(Transform& target, Space space, Vector3 value) {
    // Several triples name one rotation, so an angle set as 450 may be read back as 90.
    SetRotation(target, space, Quaternion::Euler(value));
}

float EvaluatePunchStrength(int frequency, float dampingRatio, float t) {
    // Rounding could leave the cosine slightly off 0 at the ends, and the target off its rest.
    if (t == 0 || t == 1) return 0;
    const auto swings = static_cast<float>(frequency);
    // The cosine equals sin(π · swings · t). With frequency 2 and damping 1, t = 0.25 gives 1 ·
    // 0.92 and t = 0.75 gives -1 · 0.79.
    return std::cos(Pi * (swings * t - 0.5f)) * std::exp(swings * dampingRatio / -TwoPi * t);
}

} // namespace tendrio::MotionSequenceUtility
