/*
 * Pointer callbacks only record hover and press; the late frame turns these flags and the
 * interactable state into a tint. Polling there also catches a canvas group above being switched,
 * without any notification.
 */
#include "platform/ui/controls/Selectable.h"

#include <utility>

#include "platform/async/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace tendrio {

bool Selectable::IsInteractable() const {
    for (const RectTransform* element = &Rt(); element; element = element->ParentRect()) {
        if (element->parts.group && !element->parts.group->Interactable()) return false;
    }
    return _interactable;
}

Graphic* Selectable::TargetGraphic() const {
    return _targetGraphic ? _targetGraphic.Get() : GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Clears the tint from the old graphic while it is still the target. The new one takes on its
    // state's tint in the next late frame, without a fade.
    ShowTint(Color::White());
    _targetGraphic = graphic;
    _skipFade = true;
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    _hovered = true;
}

void Selectable::OnPointerExit(const PointerEvent&) {
    _hovered = false;
}

void Selectable::OnPointerDown(const PointerEvent&) {
    _pressed = true;
}

void Selectable::OnPointerUp(const PointerEvent&) {
    _pressed = false;
}

void Selectable::OnLateFrame() {
    const Color wanted = StateTint();
    if (std::exchange(_skipFade, false)) {
        _fadeTo = wanted;
        _fadeLeft = 0;
        ShowTint(wanted);
    } else if (wanted != _fadeTo || _fadeLeft > 0) {
        FadeTowards(wanted);
    }
}

void Selectable::FadeTowards(Color wanted) {
    // A changed goal restarts the time but fades on from the tint now shown, so nothing jumps.
    if (std::exchange(_fadeTo, wanted) != wanted) _fadeLeft = _colors.fadeSeconds;
    const float dt = Time::UnscaledDeltaTime();
    // Dividing by the time left gives even steps: a 0.1 second fade at 0.025 a frame covers 1/4,
    // 1/3, then 1/2 of the remainder, then lands exactly.
    ShowTint(dt < _fadeLeft ? Lerp(_shownTint, wanted, dt / _fadeLeft) : wanted);
    _fadeLeft -= dt;
}

void Selectable::OnDisable() {
    _hovered = _pressed = false;
    _skipFade = true;
    ShowTint(Color::White());
}

Color Selectable::StateTint() const {
    if (!IsInteractable()) return _colors.disabled;
    if (_pressed) return _colors.pressed;
    return _hovered ? _colors.highlighted : _colors.normal;
}

void Selectable::ShowTint(Color tint) {
    _shownTint = tint;
    if (Graphic* graphic = TargetGraphic()) graphic->SetTint(tint);
}

} // namespace tendrio
