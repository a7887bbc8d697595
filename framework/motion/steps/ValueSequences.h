#pragma once

#include "framework/core/values/OptionalValue.h"
#include "framework/core/values/ValueRange.h"
#include "framework/motion/MotionSequenceUtility.h"
#include "framework/motion/steps/TimeMotionSequence.h"
#include "platform/base/Turning.h"

/// The bases of the steps that change one value of one component. A kind says how to read and write that value.
namespace tendrio {

template <class Base, class TComponent, class TValue>
class BoundValueSequence : public Base {
public:
    DataBindingValue<TComponent> Component;

    void EvaluateBindings(const IDataBindingSource& source) override { Component.Evaluate(source); }
    void PrepareState() override {
        Base::PrepareState();
        _initial = GetValue(*Component.Value);
    }
    void ApplyInitialState() override { Apply(_initial); }

protected:
    virtual TValue GetValue(const TComponent& target) const = 0;
    virtual void SetValue(TComponent& target, TValue value) const = 0;

    const TValue& Initial() const { return _initial; }
    void Apply(TValue value) const { SetValue(*Component.Value, value); }

private:
    TValue _initial{};
};

/// Takes the value from one end of a range to the other.
template <class TComponent, class TValue>
class TimeLerpMotionSequence : public BoundValueSequence<TimeMotionSequence, TComponent, TValue> {
public:
    void PrepareState() override {
        TimeLerpMotionSequence::BoundValueSequence::PrepareState();
        RefreshRange();
    }
    void RefreshRange() { _range = CalculateRange(); }
    void ApplyStartState() override { this->Apply(_range.Min); }
    void ApplyEndState() override { this->Apply(_range.Max); }
    void ApplyTime(float time) override {
        if (AutoSyncRange()) RefreshRange();
        this->Apply(Interpolate(_range.Min, _range.Max, time));
    }

protected:
    /// Whether the ends may move during a play.
    virtual bool AutoSyncRange() const { return false; }
    virtual ValueRange<TValue> CalculateRange() const = 0;
    virtual TValue Interpolate(TValue from, TValue to, float t) const { return LerpUnclamped(from, to, t); }

private:
    ValueRange<TValue> _range;
};

/// An end that is not set is the initial value.
template <class TComponent, class TValue>
class RelativeTimeLerpMotionSequence : public TimeLerpMotionSequence<TComponent, TValue> {
public:
    /// The ends are offsets from the initial value.
    bool Relative = false;
    OptionalValue<TValue> From, To;

protected:
    virtual TValue Combine(TValue initial, TValue offset) const = 0;

private:
    ValueRange<TValue> CalculateRange() const override { return {Resolve(From), Resolve(To)}; }
    TValue Resolve(const OptionalValue<TValue>& end) const {
        if (!end.Enabled()) return this->Initial();
        return Relative ? Combine(this->Initial(), end.Value()) : end.Value();
    }
};

/// Swings the value about its initial one, and starts and ends at rest.
template <class TComponent, class TValue>
class TimePunchMotionSequence : public BoundValueSequence<TimeMotionSequence, TComponent, TValue> {
public:
    explicit TimePunchMotionSequence(TValue strength) : Strength(strength) {}

    TValue Strength;
    int Frequency = 1;
    float DampingRatio = 0;

    void ApplyStartState() override { this->ApplyInitialState(); }
    void ApplyEndState() override { this->ApplyInitialState(); }
    void ApplyTime(float time) override {
        const float swing = MotionSequenceUtility::EvaluatePunchStrength(Frequency, DampingRatio, time);
        this->Apply(this->Initial() + Strength * swing);
    }
};

/// Sets the value at once; a backward play puts the initial one back.
template <class TComponent, class TValue>
class SetValueMotionSequence : public BoundValueSequence<MotionSequence, TComponent, TValue> {
public:
    TValue Value{};

    void ApplyStartState() override { this->ApplyInitialState(); }
    void ApplyEndState() override { this->Apply(Value); }

private:
    Task<> Procedure(MotionPlaybackContext context, CancellationToken) override {
        context.IsForward() ? ApplyEndState() : ApplyStartState();
        return CompletedTask();
    }
};

} // namespace tendrio
