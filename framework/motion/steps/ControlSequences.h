#pragma once

#include "framework/core/values/OptionalValue.h"
#include "framework/motion/MotionSequencePlayer.h"
#include "platform/animation/Animator.h"

/// The steps that hand the motion to something else and wait for it.
namespace tendrio {

/// Plays an animator's state, and lasts as long as the clip in real time.
class AnimationSequence final : public MotionSequence {
public:
    DataBindingValue<tendrio::Animator> Animator;
    AnimationClip Clip;
    OptionalValue<std::string> StateNameOverride;
    /// The parameter that the state's speed follows; a backward play needs it.
    OptionalValue<std::string> SpeedParameterName{false, "Transition Speed"};

    float Duration() const { return Clip.length; }
    std::string StateName() const { return StateNameOverride.Evaluate(Clip.name); }

    void EvaluateBindings(const IDataBindingSource& source) override { Animator.Evaluate(source); }
    void ApplyStartState() override;
    void ApplyEndState() override { Animator.Value->Play(StateName(), 1); }

private:
    Task<> Procedure(MotionPlaybackContext context, CancellationToken cancellation) override;
};

/// Plays another player: in `Direction`, or against it in a backward play.
class PlaySubSequence final : public MotionSequence {
public:
    DataBindingValue<MotionSequencePlayer> Target;
    /// The step does not wait.
    bool Detach = false;
    MotionPlaybackDirection Direction = MotionPlaybackDirection::Forward;

    void EvaluateBindings(const IDataBindingSource& source) override { Target.Evaluate(source); }
    void PrepareState() override;
    void ApplyInitialState() override { Target.Value->ApplyInitialState(); }
    void ApplyStartState() override { Target.Value->ApplyStartState(); }
    void ApplyEndState() override { Target.Value->ApplyEndState(); }

private:
    Task<> Procedure(MotionPlaybackContext context, CancellationToken cancellation) override;
};

} // namespace tendrio
