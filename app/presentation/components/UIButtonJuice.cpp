/*
 * Animates a button's scale and outline in answer to the pointer. Each press or settle restarts
 * the shared cancellation source, so a new animation replaces the one still running. Targets are
 * derived from the values stored in OnCreate and not from the current ones, so interrupted
 * animations don't add up.
 */
#include "app/presentation/components/UIButtonJuice.h"

#include "platform/async/Time.h"
#include "platform/async/Waits.h"

namespace tendrio::app {

void UIButtonJuice::OnCreate() {
    _originalScale = Rt().LocalScale();
    _outline = GetComponent<Outline>();
    if (_outline) _originalOutlineWidth = OutlineWidth();
}

void UIButtonJuice::OnDisable() {
    _cts.Cancel();
    Rt().SetLocalScale(_originalScale);
    SetOutlineWidth(_originalOutlineWidth);
}

void UIButtonJuice::OnPointerDown(const PointerEvent&) {
    constexpr float PressSeconds = 0.05f;
    UITween::DOScale(Rt(), _originalScale * ClickScale, PressSeconds, EaseType::EaseOutQuad, _cts.Restart());
}

void UIButtonJuice::OnPointerUp(const PointerEvent& event) {
    Settle(Rt().ContainsScreenPoint(event.position), EaseType::EaseOutBack);
}

void UIButtonJuice::Settle(bool hovered, EaseType ease) {
    constexpr float HoverOutline = 1.5f;
    const CancellationToken token = _cts.Restart();
    UITween::DOScale(Rt(), _originalScale * (hovered ? HoverScale : 1), Duration, ease, token);
    if (_outline) AnimateOutline(_originalOutlineWidth * (hovered ? HoverOutline : 1), token);
}

Task<> UIButtonJuice::AnimateOutline(float target, CancellationToken token) {
    const float initial = OutlineWidth();
    // A Duration of 0 skips the loop, and with it the division.
    for (float elapsed = 0; elapsed < Duration && _outline;) {
        elapsed += Time::DeltaTime();
        SetOutlineWidth(Lerp(initial, target, elapsed / Duration));
        co_await NextFrame(token);
    }
    // The last step can overshoot Duration, so the exact target is set at the end.
    SetOutlineWidth(target);
}

// Needs an outline, so callers check _outline first. The larger axis stands for both: (2, 1) reads
// as 2.
float UIButtonJuice::OutlineWidth() const {
    return std::max(_outline->EffectDistance().x, _outline->EffectDistance().y);
}

void UIButtonJuice::SetOutlineWidth(float width) const {
    if (_outline) _outline->SetEffectDistance(Vector2::Splat(width));
}

} // namespace tendrio::app
