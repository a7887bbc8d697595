#pragma once

#include "framework/motion/steps/ValueSequences.h"

/// The timed steps that move, turn and scale a transform.
namespace tendrio {

/// Makes a step's value the position that `Source` names.
template <class Base>
class OnPosition : public Base {
public:
    using Base::Base;

    PositionMotionSource Source = PositionMotionSource::Local;

    void PrepareState() override {
        Base::PrepareState();
        MotionSequenceUtility::ValidatePositionSource(*this->Component.Value, Source);
    }

private:
    Vector3 GetValue(const Transform& target) const override {
        return MotionSequenceUtility::GetPosition(target, Source);
    }
    void SetValue(Transform& target, Vector3 value) const override {
        MotionSequenceUtility::SetPosition(target, Source, value);
    }
};

/// Makes a step's value the rotation in `Space`.
template <class Base>
class OnRotation : public Base {
public:
    tendrio::Space Space = tendrio::Space::Self;

protected:
    Quaternion GetValue(const Transform& target) const override {
        return MotionSequenceUtility::GetRotation(target, Space);
    }
    void SetValue(Transform& target, Quaternion value) const override {
        MotionSequenceUtility::SetRotation(target, Space, value);
    }
};

/// Makes a step's value the local scale.
template <class Base>
class OnScale : public Base {
public:
    using Base::Base;

private:
    Vector3 GetValue(const Transform& target) const override { return target.LocalScale(); }
    void SetValue(Transform& target, Vector3 value) const override { target.SetLocalScale(value); }
};

class PositionSequence final : public OnPosition<RelativeTimeLerpMotionSequence<Transform, Vector3>> {
public:
    /// Bends the path into an arc on that side: the offset of the straight path's middle from the arc's centre.
    OptionalValue<Vector3> Slerp;

private:
    Vector3 Combine(Vector3 initial, Vector3 offset) const override { return initial + offset; }
    Vector3 Interpolate(Vector3 from, Vector3 to, float t) const override;
};

/// Away from the initial position by `Offset`, or with `Invert` in from there.
class SlideSequence final : public OnPosition<TimeLerpMotionSequence<Transform, Vector3>> {
public:
    Vector3 Offset{1, 0, 0};
    bool Invert = false;

private:
    ValueRange<Vector3> CalculateRange() const override;
};

/// From one object to another, wherever they go meanwhile, with an optional hop.
class TravelSequence final : public TimeLerpMotionSequence<Transform, Vector3> {
public:
    DataBindingValue<Transform> From, To;
    Vector3 JumpAxis{0, 1, 0};
    float JumpPower = 0;

    void EvaluateBindings(const IDataBindingSource& source) override;

private:
    bool AutoSyncRange() const override { return true; }
    ValueRange<Vector3> CalculateRange() const override { return {From.Value->Position(), To.Value->Position()}; }
    Vector3 GetValue(const Transform& target) const override { return target.Position(); }
    void SetValue(Transform& target, Vector3 value) const override { target.SetPosition(value); }
    Vector3 Interpolate(Vector3 from, Vector3 to, float t) const override;
};

/// A curve that overshoots does not turn the object inside out.
class ScaleSequence final : public OnScale<RelativeTimeLerpMotionSequence<Transform, Vector3>> {
public:
    /// Unless this allows it before the start.
    bool AllowInvertInterpolation = false;

private:
    Vector3 Combine(Vector3 initial, Vector3 offset) const override { return initial + offset; }
    Vector3 Interpolate(Vector3 from, Vector3 to, float t) const override;
};

/// By the shorter way; with `Slerp` at an even rate.
class RotateSequence final : public OnRotation<RelativeTimeLerpMotionSequence<Transform, Quaternion>> {
public:
    bool Slerp = false;

private:
    Quaternion Combine(Quaternion initial, Quaternion offset) const override { return initial * offset; }
    Quaternion Interpolate(Quaternion from, Quaternion to, float t) const override;
};

/// Turns by `Offset` in degrees, which may be many full turns.
class AngleSequence final : public OnRotation<BoundValueSequence<TimeMotionSequence, Transform, Quaternion>> {
public:
    Vector3 Offset;

    void ApplyStartState() override { ApplyTime(0); }
    void ApplyEndState() override { ApplyTime(1); }
    void ApplyTime(float time) override { Apply(Quaternion::Euler(Initial().EulerAngles() + Offset * time)); }
};

class PositionPunchSequence final : public OnPosition<TimePunchMotionSequence<Transform, Vector3>> {
public:
    PositionPunchSequence() : OnPosition(Vector3{0, 0.5f, 0}) {}
};

class ScalePunchSequence final : public OnScale<TimePunchMotionSequence<Transform, Vector3>> {
public:
    ScalePunchSequence() : OnScale(Vector3::Splat(0.5f)) {}
};

/// Its strength is in degrees.
class RotatePunchSequence final : public TimePunchMotionSequence<Transform, Vector3> {
public:
    RotatePunchSequence() : TimePunchMotionSequence({0, 0, 45}) {}

    tendrio::Space Space = tendrio::Space::Self;

private:
    Vector3 GetValue(const Transform& target) const override { return MotionSequenceUtility::GetAngles(target, Space); }
    void SetValue(Transform& target, Vector3 value) const override {
        MotionSequenceUtility::SetAngles(target, Space, value);
    }
};

} // namespace tendrio
