#include "game/ui/competition/skins/SkinPurchaseEffect.h"

#include "game/ui/kit/Flyer.h"
#include "kit/tween/UITween.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/base/Random.h"
#include "platform/base/ScopeExit.h"

namespace tendrio::game {
namespace {

using enum EaseType;

constexpr int StarCount = 5;
constexpr float StarStagger = 0.05f, StarJump = 0.09f, StarFlight = 0.35f, StarVanish = 0.08f;
constexpr float CountDown = 0.5f;

Task<> BounceTransform(Handle<RectTransform> target, float punch, float duration, CancellationToken token) {
    constexpr float RisingShare = 0.4f;
    const ScopeExit settle([target] {
        if (target) target->SetLocalScale(1);
    });
    target->SetLocalScale(1);
    co_await UITween::DOScale(target, Vector3::Splat(1 + punch), duration * RisingShare, EaseOutQuad, token);
    co_await UITween::DOScale(target, Vector3::One(), duration * (1 - RisingShare), EaseOutBack, token);
}

Task<> FlySingleStar(Handle<RectTransform> star, Handle<RectTransform> balanceIcon, float delay,
                     CancellationToken token) {
    const ScopeExit removeStar([star] {
        if (star) star->Owner().Destroy();
    });
    const Vector2 target = LocalPointIn(*star->ParentRect(), *balanceIcon);
    const Vector2 apex = star->AnchoredPosition() + Vector2{Random::Range(-35.f, 35.f), Random::Range(15.f, 45.f)};
    if (delay > 0) co_await DelayRealtime(delay, token);

    UITween::DOScale(star, Vector3::Splat(1.2f), StarJump, EaseOutBack, token);
    co_await UITween::DOAnchorPos(star, apex, StarJump, EaseOutQuad, token);
    UITween::DOScale(star, Vector3::One(), StarFlight, EaseInOutQuad, token);
    co_await UITween::DOAnchorPos(star, target, StarFlight, EaseInOutQuad, token);
    if (balanceIcon) BounceTransform(balanceIcon, 0.12f, 0.15f, token);
    co_await UITween::DOScale(star, {}, StarVanish, Linear, token);
}

Task<> AnimateStarsCount(Handle<Label> figure, std::int64_t from, std::int64_t to, CancellationToken token) {
    for (float elapsed = 0; elapsed < CountDown;) {
        elapsed += Time::UnscaledDeltaTime();
        const float progress = UITween::EvaluateEase(EaseOutQuad, Clamp01(elapsed / CountDown));
        figure->SetText(FormatValue(from + RoundToInt(static_cast<float>(to - from) * progress), "N0"));
        co_await NextFrame(token);
    }
}

} // namespace

Task<> PlayPurchaseEffects(SkinPurchaseEffect effect, CancellationToken token) {
    BounceTransform(effect.starsContainer, 0.12f, 0.35f, token);
    for (int index = 0; index < StarCount; ++index) {
        RectTransform& star = MakeFlyer(*effect.layer, *effect.starsIcon).Rt();
        star.Owner().SetName(Format("StarFlyer_{0}", index));
        star.SetAnchoredPosition(LocalPointIn(*effect.layer, *effect.source)).SetLocalScale(0);
        FlySingleStar(star, effect.starsIcon->Rt(), static_cast<float>(index) * StarStagger, token);
    }
    if (effect.boughtSlot) BounceTransform(effect.boughtSlot, 0.22f, 0.45f, token);
    return AnimateStarsCount(effect.starsCount, effect.starsBefore, effect.starsAfter, token);
}

} // namespace tendrio::game
