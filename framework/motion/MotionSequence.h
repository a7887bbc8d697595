#pragma once

#include "framework/binding/DataBindingValue.h"
#include "platform/async/Task.h"

namespace tendrio {

class MotionSequencePlayer;

enum class MotionPlaybackDirection { Forward, Backward };

/// What a step knows of the play that it is part of.
struct MotionPlaybackContext {
    Handle<MotionSequencePlayer> Player;
    MotionPlaybackDirection Direction = MotionPlaybackDirection::Forward;

    bool IsForward() const { return Direction == MotionPlaybackDirection::Forward; }
    bool IsBackward() const { return Direction == MotionPlaybackDirection::Backward; }
    float DeltaTime() const;
    bool IgnoreTimeScale() const;
};

/// One step of a MotionSequencePlayer, which owns it. It names its targets by their numbers in the player's table, and
/// knows three states of them: as it found them, and where a forward play starts and ends.
class MotionSequence : public std::enable_shared_from_this<MotionSequence> {
public:
    /// Seconds before and after the step in a forward play; a backward play swaps them.
    struct DelayData {
        float Start = 0, End = 0;
    };
    /// After the steps before it, or together with the last of them.
    enum class TimingMode { Append, Join };

    DelayData Delay;
    TimingMode Timing = TimingMode::Append;

    virtual ~MotionSequence() = default;

    void SetPlayer(MotionSequencePlayer& player);
    /// Binds the targets; a kind that extends it then captures their initial values.
    virtual void PrepareState();
    virtual void EvaluateBindings(const IDataBindingSource&) {}

    /// A step that only acts has no states.
    virtual void ApplyInitialState() {}
    virtual void ApplyStartState() {}
    virtual void ApplyEndState() {}

    /// The step's work between its delays.
    Task<> Animate(MotionPlaybackContext context, CancellationToken cancellation);

protected:
    virtual Task<> Procedure(MotionPlaybackContext context, CancellationToken cancellation) = 0;

private:
    Handle<MotionSequencePlayer> _player;
};

} // namespace tendrio
