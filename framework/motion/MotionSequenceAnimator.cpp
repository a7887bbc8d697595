/*
 * Keeps at most one named player current by stopping the last started one, and restoring its
 * targets, before the next begins.
 */
#include "framework/motion/MotionSequenceAnimator.h"

namespace tendrio {

MotionSequencePlayer* MotionSequenceAnimator::TryGetPlayer(const std::string& name) const {
    const auto* player = Players.TryGetValue(name);
    return player ? player->Get() : nullptr;
}

Task<> MotionSequenceAnimator::Play(const std::string& name, const CancellationToken& cancellation) {
    if (!HasWoken()) throw std::logic_error("Play Invoke Only Valid During Play Mode");
    MotionSequencePlayer* player = TryGetPlayer(name);
    if (!player) throw std::invalid_argument("No Player with Name " + name + " Found");
    // Comes after the lookup, so an unknown name leaves the current player running.
    Stop();
    _current = player;
    return player->Play(cancellation);
}

void MotionSequenceAnimator::Stop() {
    // Stop also undoes a play that has already finished, as nothing clears the field at its end.
    const auto player = std::exchange(_current, nullptr);
    if (!player) return;
    player->Stop();
    player->ApplyInitialState();
}

} // namespace tendrio
