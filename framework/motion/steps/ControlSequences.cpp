/*
 * Hands a step's motion to an animator or another player, and returns the task to wait for.
 */
#include "framework/motion/steps/ControlSequences.h"

#include "platform/async/Waits.h"
#include "platform/base/Log.h"

namespace tendrio {

void AnimationSequence::ApplyStartState() {
    Animator.Value->Play(StateName(), 0);
    // Holds the state still until Procedure sets the speed back to 1.
    Animator.Value->speed = 0;
}

Task<> AnimationSequence::Procedure(MotionPlaybackContext context, CancellationToken cancellation) {
    Animator.Value->Play(StateName());
    Animator.Value->speed = 1;
    if (SpeedParameterName.Enabled()) {
        Animator.Value->SetFloat(SpeedParameterName.Value(), context.IsForward() ? 1 : -1);
    } else if (context.IsBackward()) {
        Log::Error("Sequence Player Trying To Play Animation Backwards, But no SpeedParameterName Value Was Assigned");
    }
    return DelayRealtime(Duration(), cancellation);
}

void PlaySubSequence::PrepareState() {
    MotionSequence::PrepareState();
    // Needs the binding made just before. It prepares even a prepared player again, so that its
    // steps capture what the outer steps have left.
    Target.Value->PrepareState();
}

Task<> PlaySubSequence::Procedure(MotionPlaybackContext context, CancellationToken cancellation) {
    const auto direction = context.IsForward() ? Direction : MotionSequencePlayer::ReverseDirection(Direction);
    // The token goes along even when detached, so stopping the outer play can still stop this one.
    const Task<> play = Target.Value->Play(direction, cancellation);
    return Detach ? CompletedTask() : play;
}

} // namespace tendrio
