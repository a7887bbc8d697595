/*
 * Scales an element down on press and back on release, around a resting scale that CaptureRest
 * records the first time it sees one that is not close to zero. The handlers share _tween, so each
 * new tween replaces the one before.
 */
#include "game/ui/kit/UiPressJuice.h"

#include "kit/tween/UITween.h"
#include "platform/ui/controls/Selectable.h"

namespace tendrio::game {

Vector3 UiPressJuice::CaptureRest() {
    constexpr float NearZero = 0.001f;
    if (!_rest && Rt().LocalScale().SqrMagnitude() >= NearZero) _rest = Rt().LocalScale();
    // One stands in without being stored here, so a later call can still record the real scale.
    return _rest.value_or(Vector3::One());
}

void UiPressJuice::OnPointerDown(const PointerEvent&) {
    constexpr float PressSeconds = 0.05f;
    if (const auto* control = GetComponent<Selectable>(); control && !control->IsInteractable()) return;
    // Settled here, or the release would take the press's own first steps for the resting scale.
    _rest = CaptureRest();
    UITween::DOScale(Rt(), *_rest * _pressScale, PressSeconds, EaseType::EaseOutQuad, _tween.Restart());
}

void UiPressJuice::OnPointerUp(const PointerEvent&) {
    UITween::DOScale(Rt(), CaptureRest(), _release, EaseType::EaseOutBack, _tween.Restart());
}

void UiPressJuice::OnDisable() {
    _tween.Cancel();
    CaptureRest();
    // Disabled in the middle of a press, the element would otherwise come back shrunk.
    if (_rest) Rt().SetLocalScale(*_rest);
}

} // namespace tendrio::game
