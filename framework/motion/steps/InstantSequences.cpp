/*
 * Captures what the instant steps change and lets them act by direction: the active flag goes to
 * either end, while particles and sound sit out a backward play.
 */
#include "framework/motion/steps/InstantSequences.h"

namespace tendrio {

void GameObjectActiveSequence::PrepareState() {
    // Has to come first, as it binds the object read below.
    MotionSequence::PrepareState();
    _initial = GameObject.Value->ActiveSelf();
}

void GameObjectActiveSequence::Act(const MotionPlaybackContext& context) {
    context.IsForward() ? ApplyEndState() : ApplyStartState();
}

void ParticleSequence::Act(const MotionPlaybackContext& context) {
    if (context.IsForward()) ParticleSystem.Value->Play();
}

void SetCanvasSortingSequence::PrepareState() {
    MotionSequence::PrepareState();
    // Both values are captured, because Sort writes the two together.
    _initialOverride = Canvas.Value->OverrideSorting();
    _initialOrder = Canvas.Value->SortingOrder();
}

void SetCanvasSortingSequence::Sort(bool overrideSorting, int order) const {
    Canvas.Value->SetOverrideSorting(overrideSorting);
    Canvas.Value->SetSortingOrder(order);
}

void SoundEffectSequence::Act(const MotionPlaybackContext& context) {
    if (context.IsForward()) Source.Value->PlayOneShot(Clip, Volume.Evaluate(1));
}

} // namespace tendrio
