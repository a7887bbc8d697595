/*
 * Gives the transform steps their ranges and paths. Progress is not clamped, so an overshooting
 * curve can run past the ends.
 */
#include "framework/motion/steps/TransformSequences.h"

namespace tendrio {

Vector3 PositionSequence::Interpolate(Vector3 from, Vector3 to, float t) const {
    if (!Slerp.Enabled()) return LerpUnclamped(from, to, t);
    // The arc bulges towards the offset: (0, 0, 0) to (2, 0, 0) with offset (0, 1, 0) turns about
    // (1, -1, 0) and passes (1, 0.41, 0) halfway.
    const Vector3 center = (from + to) / 2 - Slerp.Value();
    return center + SlerpUnclamped(from - center, to - center, t);
}

ValueRange<Vector3> SlideSequence::CalculateRange() const {
    const Vector3 away = Initial() + Offset;
    // Inverted, the slide ends where the target was found.
    return Invert ? ValueRange(away, Initial()) : ValueRange(Initial(), away);
}

void TravelSequence::EvaluateBindings(const IDataBindingSource& source) {
    TimeLerpMotionSequence::EvaluateBindings(source);
    From.Evaluate(source);
    To.Evaluate(source);
}

Vector3 TravelSequence::Interpolate(Vector3 from, Vector3 to, float t) const {
    // The sine is 0 at both ends and 1 halfway, so the jump leaves the ends in place.
    return LerpUnclamped(from, to, t) + JumpAxis * (JumpPower * std::sin(Pi * t));
}

Vector3 ScaleSequence::Interpolate(Vector3 from, Vector3 to, float t) const {
    const Vector3 scale = LerpUnclamped(from, to, t);
    // Shrinking from 1 to 0, t = 1.1 would give -0.1 and mirror the object. From 0 to 1, negative
    // scales are kept.
    const bool heldAtZero = t > 1 || (t < 0 && !AllowInvertInterpolation);
    if (!heldAtZero) return scale;
    return {std::max(scale.x, 0.0f), std::max(scale.y, 0.0f), std::max(scale.z, 0.0f)};
}

Quaternion RotateSequence::Interpolate(Quaternion from, Quaternion to, float t) const {
    return Slerp ? SlerpUnclamped(from, to, t) : LerpUnclamped(from, to, t);
}

} // namespace tendrio
