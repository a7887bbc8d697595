/*
 * Prepares the steps, then runs their timeline cycle by cycle until the cycles are done or the
 * play is stopped. Successive plays share the stop source and the hook on the caller's token, so
 * each keeps its own copy of the stop token to tell whether those members are still its own. The
 * timeline is the one that PreCache last built; a step added afterwards is not played until it
 * runs again.
 */
#include "framework/motion/MotionSequencePlayer.h"

#include "platform/async/Time.h"
#include "platform/async/Waits.h"

namespace tendrio {

float MotionSequencePlayer::DeltaTime() const {
    return Time::DeltaTime(IgnoreTimeScale());
}

MotionPlaybackDirection MotionSequencePlayer::ReverseDirection(MotionPlaybackDirection direction) {
    using enum MotionPlaybackDirection;
    return direction == Forward ? Backward : Forward;
}

Task<> MotionSequencePlayer::Play(MotionPlaybackDirection direction, CancellationToken token) {
    // Checked before anything changes, so a call with a cancelled token leaves a running play
    // alone.
    token.ThrowIfCancellationRequested();
    if (_playing) Stop();
    EnsurePrepared();
    ApplyStartState();

    _playing = true;
    // A play that finishes leaves its source to the next one; only Stop removes it.
    if (!_stop) _stop = CancellationSource::Linked(DestroyToken());
    const CancellationToken stopped = _stop->Token();
    _callerHook = token.Register([this] { Stop(); });

    // Once this play is stopped, the members may belong to a newer one.
    try {
        co_await Animate(direction, stopped);
    } catch (...) {
        if (!stopped.IsCancellationRequested()) Stop();
        throw;
    }
    // The steps may end normally in spite of a stop; the play must still end as cancelled.
    stopped.ThrowIfCancellationRequested();
    _callerHook.Reset();
    _playing = false;
}

Task<> MotionSequencePlayer::Animate(MotionPlaybackDirection direction, CancellationToken cancellation) {
    // With Cycles at 3 and PingPong, a forward play runs forward, backward, forward. A count of 0
    // still gives one cycle.
    for (std::int64_t cycle = 1;; ++cycle) {
        const MotionPlaybackContext context{this, direction};
        const std::int64_t firstFrame = Time::FrameCount();
        context.IsForward() ? ApplyStartState() : ApplyEndState();
        co_await _timeline.Play(context, cancellation);

        if (!Loop && cycle >= Cycles) co_return;
        if (PingPong) direction = ReverseDirection(direction);
        // A loop of instant steps would never let the frame end.
        if (Loop && Time::FrameCount() == firstFrame) co_await NextFrame(cancellation);
        cancellation.ThrowIfCancellationRequested();
    }
}

void MotionSequencePlayer::Stop() {
    _callerHook.Reset();
    _playing = false;
    // Taken out before Cancel, so that a play started by whatever Cancel wakes gets a source of
    // its own.
    if (const auto stop = std::exchange(_stop, std::nullopt)) stop->Cancel();
}

void MotionSequencePlayer::PrepareState() {
    // An end state may activate this very object, which must not start a second preparation.
    _prepared = true;
    for (const auto& step : Sequences) {
        if (!step) continue;
        step->SetPlayer(*this);
        step->PrepareState();
        // Lets the next step capture this one's result. If A takes a value from 1 to 0 and B takes
        // it on to 0.5, A captures 1 and B captures 0; undoing B, then A, brings back 1.
        step->ApplyEndState();
    }
    ApplyInitialState();
}

void MotionSequencePlayer::EnsurePrepared() {
    if (!_prepared) PrepareState();
}

void MotionSequencePlayer::ApplyInitialState() {
    ApplyLastToFirst(&MotionSequence::ApplyInitialState);
}

void MotionSequencePlayer::ApplyStartState() {
    ApplyLastToFirst(&MotionSequence::ApplyStartState);
}

void MotionSequencePlayer::ApplyEndState() {
    for (const auto& step : Sequences) {
        if (step) step->ApplyEndState();
    }
}

// Where steps share a target, the earliest one's state must win, so it is applied last.
void MotionSequencePlayer::ApplyLastToFirst(void (MotionSequence::*state)()) {
    for (auto step = Sequences.rbegin(); step != Sequences.rend(); ++step) {
        if (*step) std::invoke(state, step->Value());
    }
}

void MotionSequencePlayer::OnEnable() {
    if (PlayOnEnable) Play();
}

void MotionSequencePlayer::OnDisable() {
    if (PlayOnEnable) Stop();
}

} // namespace tendrio
