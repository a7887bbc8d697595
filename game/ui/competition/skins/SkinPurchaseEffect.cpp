/*
 * Starts the parts of the purchase animation side by side under one token: the bounces, five star
 * flights and the count-down. The flights and bounces are not awaited and clean up after
 * themselves through scope guards. The caller gets the count-down's task alone, so its wait does
 * not cover the last stars.
 */
#include "game/ui/competition/skins/SkinPurchaseEffect.h"

#include "game/ui/kit/Flyer.h"
#include "game/ui/kit/Ramp.h"
#include "game/ui/kit/Scaling.h"
#include "kit/tween/UITween.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/base/ScopeExit.h"

namespace tendrio::game {
namespace {

using enum EaseType;

constexpr int StarCount = 5;
constexpr float StarStagger = 0.05f, StarVanish = 0.08f;
constexpr FlightPlan StarFlight{.hopMin = {-35, 15},
                                .hopMax = {35, 45},
                                .popSeconds = 0.09f,
                                .hopSeconds = 0.09f,
                                .glideSeconds = 0.35f,
                                .popScale = 1.2f};
constexpr float CountDown = 0.5f;

Task<> BounceTransform(Handle<RectTransform> target, float punch, float duration, CancellationToken token) {
    constexpr float RisingShare = 0.4f;
    // Runs on a cancellation too. The target is checked because it may be gone by then.
    const ScopeExit settle([target] {
        if (target) target->SetLocalScale(1);
    });
    // Stars land close together, so an earlier bounce may still have the target enlarged.
    target->SetLocalScale(1);
    // A punch of 0.12 over 0.35 seconds swells to 1.12 in 0.14 and settles in 0.21.
    co_await Scaling::Punch(target, 1 + punch, duration * RisingShare, duration * (1 - RisingShare), token);
}

Task<> FlySingleStar(Handle<RectTransform> star, Handle<RectTransform> balanceIcon, float delay,
                     CancellationToken token) {
    // Removes the star however the flight ends, even during the delay.
    const auto removal = RemoveOnExit(star);
    const Vector2 target = LocalPointIn(*star->ParentRect(), *balanceIcon);
    if (delay > 0) co_await DelayRealtime(delay, token);

    co_await HopAndGlide(star, star->AnchoredPosition(), target, StarFlight, token);
    // Not awaited, so the star vanishes while the icon bounces.
    BounceTransform(balanceIcon, 0.12f, 0.15f, token);
    co_await UITween::DOScale(star, {}, StarVanish, Linear, token);
}

Task<> AnimateStarsCount(Handle<Label> figure, std::int64_t from, std::int64_t to, CancellationToken token) {
    const auto show = [=](float progress) {
        // Halfway from 1200 to 700 the figure is 1200 - 250 = 950.
        figure->SetText(FormatValue(from + RoundToInt(static_cast<float>(to - from) * progress), "N0"));
    };
    return Ramp(CountDown, EaseOutQuad, show, token);
}

} // namespace

Task<> PlayPurchaseEffects(SkinPurchaseEffect effect, CancellationToken token) {
    BounceTransform(effect.starsContainer, 0.12f, 0.35f, token);
    for (int index = 0; index < StarCount; ++index) {
        RectTransform& star = MakeFlyer(*effect.layer, *effect.starsIcon).Rt();
        star.Owner().SetName(Format("StarFlyer_{0}", index));
        // Scale 0 hides the stars that wait for their turn; the fifth waits 4 * 0.05 = 0.2
        // seconds.
        star.SetAnchoredPosition(LocalPointIn(*effect.layer, *effect.source)).SetLocalScale(0);
        FlySingleStar(star, effect.starsIcon->Rt(), static_cast<float>(index) * StarStagger, token);
    }
    if (effect.boughtSlot) BounceTransform(effect.boughtSlot, 0.22f, 0.45f, token);
    return AnimateStarsCount(effect.starsCount, effect.starsBefore, effect.starsAfter, token);
}

} // namespace tendrio::game
