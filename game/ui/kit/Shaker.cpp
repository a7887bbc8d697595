/*
 * Runs one shake at a time and remembers where its target rested.
 */
#include "game/ui/kit/Shaker.h"

#include "kit/tween/UITween.h"

namespace tendrio::game {

void Shaker::Play(RectTransform& target, float seconds, float strength, int vibrato) {
    // Comes before the position is read, or a restart would take a displaced position for the
    // rest.
    Stop();
    _target = target;
    _rest = target.AnchoredPosition();
    _shake = UITween::DOShakePosition(target, seconds, strength, vibrato, _source.Restart());
}

void Shaker::Stop() {
    // A finished shake is skipped, as its element may have moved since.
    if (_target && !_shake->IsDone()) _target->SetAnchoredPosition(_rest);
    _target = nullptr;
    _source.Cancel();
}

} // namespace tendrio::game
