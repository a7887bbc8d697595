/*
 * Makes small pictures and flies them across a layer in two legs, a hop and a glide. The caller
 * makes a flyer, finds its ends with LocalPointIn and awaits Fly, or HopAndGlide to keep the
 * picture after it lands.
 */
#include "game/ui/kit/Flyer.h"

#include "kit/tween/UITween.h"
#include "platform/base/Random.h"

namespace tendrio::game {

Image& MakeFlyer(RectTransform& layer, std::string name, Vector2 size, std::shared_ptr<Sprite> sprite) {
    Image& flyer = layer.AddChild(std::move(name)).Place(anchor::Center, {}, size).Add<Image>();
    flyer.SetSprite(std::move(sprite));
    flyer.SetPreserveAspect(true);
    flyer.SetRaycastTarget(false);
    return flyer;
}

Image& MakeFlyer(RectTransform& layer, const Image& original) {
    Image& flyer = MakeFlyer(layer, "Flyer", original.Rt().Size(), original.GetSprite());
    flyer.SetColor(original.GetColor());
    return flyer;
}

Vector2 LocalPointIn(const RectTransform& layer, const RectTransform& target) {
    // Goes through world space, so the target may hang under another parent than the layer.
    return layer.InverseTransformPoint(target.WorldCenter()).XY();
}

Task<> HopAndGlide(Handle<RectTransform> flyer, Vector2 start, Vector2 end, FlightPlan plan, CancellationToken token) {
    const Vector2 hop{Random::Range(plan.hopMin.x, plan.hopMax.x), Random::Range(plan.hopMin.y, plan.hopMax.y)};
    flyer->SetAnchoredPosition(start).SetLocalScale(0);

    // The scale is not awaited, so the picture grows while it hops; only the movement sets the
    // pace of each leg.
    UITween::DOScale(flyer, Vector3::Splat(plan.popScale), plan.popSeconds, EaseType::EaseOutBack, token);
    co_await UITween::DOAnchorPos(flyer, start + hop, plan.hopSeconds, EaseType::EaseOutQuad, token);

    UITween::DOScale(flyer, Vector3::Splat(plan.landScale), plan.glideSeconds, EaseType::EaseInOutQuad, token);
    co_await UITween::DOAnchorPos(flyer, end, plan.glideSeconds, EaseType::EaseInOutQuad, token);
    // A tween whose target is destroyed ends quietly, which is no landing.
    token.ThrowIfCancellationRequested();
}

Task<> Fly(Handle<RectTransform> flyer, Vector2 start, Vector2 end, FlightPlan plan, CancellationToken token) {
    // Made before the flight starts, so that a cancellation, which leaves by an exception, removes
    // the picture too.
    const auto removal = RemoveOnExit(flyer);
    co_await HopAndGlide(flyer, start, end, plan, token);
}

} // namespace tendrio::game
