/*
 * Runs one step between its two delays and gives it the time settings of its player. SetPlayer
 * must come before PrepareState, which dereferences the player to bind the targets.
 */
#include "framework/motion/MotionSequence.h"

#include "framework/motion/MotionSequencePlayer.h"
#include "platform/async/Waits.h"

namespace tendrio {
namespace {

/// Anything up to this is not worth a frame.
constexpr float NegligibleDelay = 0.01f;

Task<> Wait(float seconds, const MotionPlaybackContext& context, const CancellationToken& cancellation) {
    // A delay of exactly 0.01 s is skipped too.
    if (seconds <= NegligibleDelay) return CompletedTask();
    return context.IgnoreTimeScale() ? DelayRealtime(seconds, cancellation) : Delay(seconds, cancellation);
}

} // namespace

float MotionPlaybackContext::DeltaTime() const {
    return Player->DeltaTime();
}

bool MotionPlaybackContext::IgnoreTimeScale() const {
    return Player->IgnoreTimeScale();
}

void MotionSequence::SetPlayer(MotionSequencePlayer& player) {
    _player = player;
}

void MotionSequence::PrepareState() {
    EvaluateBindings(*_player);
}

Task<> MotionSequence::Animate(MotionPlaybackContext context, CancellationToken cancellation) {
    co_await Wait(context.IsForward() ? Delay.Start : Delay.End, context, cancellation);
    // A skipped delay never looks at the token, so this keeps a cancelled step from starting its
    // work.
    cancellation.ThrowIfCancellationRequested();
    co_await Procedure(context, cancellation);
    co_await Wait(context.IsForward() ? Delay.End : Delay.Start, context, cancellation);
}

} // namespace tendrio
