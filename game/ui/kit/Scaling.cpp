/*
 * Builds uniform scale tweens on UITween::DOScale. From and Stagger set the starting scale at once
 * and leave the rest to To, while Punch runs two tweens in a row under one token.
 */
#include "game/ui/kit/Scaling.h"

#include "platform/async/Waits.h"

namespace tendrio::game::Scaling {

Task<> To(Transform& target, float scale, float seconds, EaseType ease, CancellationToken token) {
    return UITween::DOScale(target, Vector3::Splat(scale), seconds, ease, std::move(token));
}

Task<> From(Transform& target, float scale, float seconds, EaseType ease, CancellationToken token) {
    target.SetLocalScale(scale);
    return To(target, 1, seconds, ease, std::move(token));
}

Task<> Punch(Handle<Transform> target, float peak, float swellSeconds, float settleSeconds, CancellationToken token) {
    co_await UITween::DOScale(target, Vector3::Splat(peak), swellSeconds, EaseType::EaseOutQuad, token);
    // EaseOutBack runs past its goal before it settles, so from a peak of 1.2 the scale dips a
    // little below 1.
    co_await UITween::DOScale(target, Vector3::One(), settleSeconds, EaseType::EaseOutBack, token);
}

Task<> Stagger(std::vector<Handle<RectTransform>> elements, CancellationToken token) {
    constexpr float PopSeconds = 0.35f;
    constexpr float Interval = 0.06f;
    // Hidden before the first wait, or the later elements would stand at their old size until
    // their turn.
    for (const auto& element : elements) element->SetLocalScale(0);
    for (const auto& element : elements) {
        // Not awaited, so the pops overlap: the sixth starts at 0.30 s, while the first still runs
        // until 0.35 s.
        To(*element, 1, PopSeconds, EaseType::EaseOutBack, token);
        co_await Delay(Interval, token);
    }
}

} // namespace tendrio::game::Scaling
