/*
 * Eases a property of a UI object towards a target value, or shakes its position. Each DO function
 * reads the starting value during the call and builds a function from progress to value, and
 * Animate writes its result frame by frame. It finishes on an exact last value, so rounding and
 * frame times leave no trace. The target is held by handle, and the tween ends quietly once it is
 * gone.
 */
#include "kit/tween/UITween.h"

#include <cmath>
#include <functional>

#include "platform/async/Time.h"
#include "platform/async/Waits.h"
#include "platform/base/Math.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace tendrio::UITween {
namespace {

struct Timing {
    float duration;
    CancellationToken token;
    bool unscaled;
};

/// Writes `valueAt(progress)` once a frame, with the progress not clamped, and then `last`.
template <class Target, class Setter, class Value, class Curve>
Task<> Animate(Handle<Target> target, Setter set, Curve valueAt, Value last, Timing timing) {
    // A duration of 0 or less skips the loop, which keeps the division from meeting zero, and
    // `last` is written at once.
    for (float elapsed = 0; elapsed < timing.duration;) {
        // Checked every time round, because the target may be destroyed during the wait.
        if (!target) co_return;
        elapsed += Time::DeltaTime(timing.unscaled);
        // With a duration of 0.5 and frames of 0.2 seconds the progress runs 0.4, 0.8, 1.2, so a
        // curve that must stop at 1 has to clamp it.
        std::invoke(set, *target, valueAt(elapsed / timing.duration));
        co_await NextFrame(timing.token);
    }
    if (target) std::invoke(set, *target, last);
}

template <class Target, class Getter, class Setter, class Value>
Task<> Ease(Handle<Target> target, Getter get, Setter set, Value to, EaseType ease, Timing timing) {
    // Without a target, `to` merely fills the place, since Animate then writes nothing.
    const Value from = target ? std::invoke(get, *target) : to;
    // Captures copies, because Ease returns long before the tween ends. The progress is clamped
    // but the blend isn't, which lets a curve overshoot: an eased 1.1 between 0 and 100 gives 110.
    const auto valueAt = [=](float progress) { return LerpUnclamped(from, to, EvaluateEase(ease, Clamp01(progress))); };
    return Animate(std::move(target), set, valueAt, to, std::move(timing));
}

// Passes the target and comes back: 0 gives 0, 0.5 gives about 1.09, and 1 gives 1.
float EaseOutBack(float t) {
    const float u = t - 1;
    return u * u * (2.70158f * u + 1.70158f) + 1;
}

float EaseOutElastic(float t) {
    constexpr float Period = 0.3f;
    // At 1 the formula still yields about 1.0005, so the ends are answered directly.
    if (t == 0 || t == 1) return t;
    // A sine around 1 that shrinks as t grows; at 0.15 it reaches about 1.35.
    return std::exp2(-10 * t) * std::sin((t - Period / 4) * (2 * Pi) / Period) + 1;
}

} // namespace

float EvaluateEase(EaseType ease, float t) {
    switch (ease) {
        case EaseType::Linear: return t;
        case EaseType::EaseOutQuad: return (2 - t) * t;
        // Two parabolas that meet at 0.5, where both give 0.5.
        case EaseType::EaseInOutQuad: return t < 0.5f ? 2 * t * t : (4 - 2 * t) * t - 1;
        case EaseType::EaseOutBack: return EaseOutBack(t);
        case EaseType::EaseOutElastic: return EaseOutElastic(t);
    }
    return t;
}

Task<> DOAnchorPos(Handle<RectTransform> rectTransform, Vector2 targetPos, float duration, EaseType ease,
                   CancellationToken cancellationToken, bool unscaled) {
    return Ease(std::move(rectTransform), &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                targetPos, ease, {duration, std::move(cancellationToken), unscaled});
}

Task<> DOScale(Handle<Transform> transform, Vector3 targetScale, float duration, EaseType ease,
               CancellationToken cancellationToken, bool unscaled) {
    const auto setScale = [](Transform& target, Vector3 scale) { target.SetLocalScale(scale); };
    return Ease(std::move(transform), &Transform::LocalScale, setScale, targetScale, ease,
                {duration, std::move(cancellationToken), unscaled});
}

Task<> DOFade(Handle<CanvasGroup> canvasGroup, float targetAlpha, float duration, EaseType ease,
              CancellationToken cancellationToken, bool unscaled) {
    return Ease(std::move(canvasGroup), &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, targetAlpha, ease,
                {duration, std::move(cancellationToken), unscaled});
}

Task<> DOColor(Handle<Graphic> graphic, Color targetColor, float duration, EaseType ease,
               CancellationToken cancellationToken, bool unscaled) {
    return Ease(std::move(graphic), &Graphic::GetColor, &Graphic::SetColor, targetColor, ease,
                {duration, std::move(cancellationToken), unscaled});
}

Task<> DOShakePosition(Handle<RectTransform> rectTransform, float duration, float strength, int vibrato,
                       CancellationToken cancellationToken, bool unscaled) {
    const Vector2 start = rectTransform ? rectTransform->AnchoredPosition() : Vector2{};
    // Swings along x only, `vibrato` full waves in all, with a width that shrinks steadily to
    // nothing. With strength 10 and vibrato 2, progress 0.125 is the first crest, 8.75 to the
    // right of the start.
    const auto positionAt = [=](float progress) {
        const float swing = std::sin(progress * static_cast<float>(vibrato) * Pi * 2);
        return Vector2{start.x + (1 - Clamp01(progress)) * strength * swing, start.y};
    };
    // Ends on `start`, so the shake leaves the object where it found it.
    return Animate(std::move(rectTransform), &RectTransform::SetAnchoredPosition, positionAt, start,
                   {duration, std::move(cancellationToken), unscaled});
}

} // namespace tendrio::UITween
