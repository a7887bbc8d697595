/*
 * Brings in the parts of the no-ads card one by one, then keeps the hero floating and the buy
 * button wiggling. Play sets the starting poses and launches PlayEntrance, whose steps are spaced
 * by Beat and mostly overlap, since few of them are waited for. All motions share the token of
 * _motions, so Stop can cancel them together and then put the parts at rest. The rest positions
 * are those the parts had when this was made.
 */
#include "game/ui/offers/NoAdsOfferMotion.h"

#include <cmath>

#include "game/ui/kit/Ramp.h"
#include "game/ui/kit/Scaling.h"
#include "platform/async/Time.h"
#include "platform/async/Waits.h"
#include "platform/graphics/ParticleSystem.h"

namespace tendrio::game {
namespace {

using enum EaseType;

/// To an angle in degrees, counter-clockwise.
struct Turn {
    float from;
    float to;
    float seconds;
    EaseType ease;
};

Task<> RotateZ(Handle<RectTransform> rect, Turn turn, CancellationToken token) {
    // The captures are copies because the ramp outlives this call. The lerp is unclamped to let
    // EaseOutBack overshoot: from -35 to 0, a progress of 1.1 gives 3.5 degrees.
    const auto show = [=](float progress) { rect->SetLocalAngle(LerpUnclamped(turn.from, turn.to, progress)); };
    return Ramp(turn.seconds, turn.ease, show, token);
}

} // namespace

NoAdsOfferMotion::Piece::Piece(RectTransform& part)
    : rect(part), group(part.Owner().GetOrAddComponent<CanvasGroup>()), position(part.AnchoredPosition()) {}

void NoAdsOfferMotion::Piece::Pose(float scale, float alpha, bool catchesTaps) const {
    rect->SetLocalScale(scale);
    rect->SetLocalAngle(0);
    group->SetAlpha(alpha);
    group->SetBlocksRaycasts(catchesTaps);
}

// The returned task covers only the growth, so the fade should be the shorter of the two for a
// caller that waits.
Task<> NoAdsOfferMotion::Piece::Appear(float fadeSeconds, float growSeconds, const CancellationToken& token) const {
    UITween::DOFade(group, 1, fadeSeconds, EaseOutQuad, token);
    return Scaling::To(*rect, 1, growSeconds, EaseOutBack, token);
}

// The tuning is kept by reference and must outlive this object. The benefit rows are the children
// of the box, and their order there is the order in which they enter.
NoAdsOfferMotion::NoAdsOfferMotion(const Parts& parts, const Tuning& tuning)
    : _tuning(tuning),
      _card(parts.card),
      _title(parts.title),
      _hero(parts.hero),
      _box(parts.benefitsBox),
      _buy(parts.buy),
      _close(parts.close),
      _price(parts.price) {
    for (const GameObject* row : parts.benefitsBox.Owner().Children()) _rows.emplace_back(RectTransform::Of(*row));
    for (RectTransform* reward : parts.rewards) _rewards.emplace_back(*reward);
}

void NoAdsOfferMotion::Play() {
    PoseForEntrance();
    PlayEntrance(_motions.Restart());
}

void NoAdsOfferMotion::Stop() {
    // Cancelled first, so that no motion writes over the resting poses set below.
    _motions.Cancel();
    for (const Piece* piece : {&_card, &_title, &_hero, &_box, &_buy, &_close}) piece->Pose(1, 1);
    for (const Piece& reward : _rewards) reward.Pose(1, 1);
    for (const Piece& row : _rows) {
        row.Pose(1, 1);
        row.rect->SetAnchoredPosition(row.position);
    }
    // The idle float moves the hero off its place, and the punch may leave the price off its size.
    // PoseForEntrance resets neither.
    _hero.rect->SetAnchoredPosition(_hero.position);
    _price->SetLocalScale(1);
}

void NoAdsOfferMotion::PoseForEntrance() {
    _card.Pose(0.6f, 0);
    _title.Pose(0.6f, 0);
    // The hero and the buy button start opaque but without size, because their entrances only
    // scale them and never fade them in.
    _hero.Pose(0, 1);
    _box.Pose(0.9f, 0);
    for (const Piece& row : _rows) {
        row.Pose(1, 0);
        row.rect->SetAnchoredPosition(row.position - Vector2{_tuning.rowSlide, 0});
    }
    for (const Piece& reward : _rewards) reward.Pose(0.4f, 0);
    _buy.Pose(0, 1, false);
    _close.Pose(0, 0, false);
}

Task<> NoAdsOfferMotion::PlayEntrance(CancellationToken token) {
    _card.Appear(0.18f, 0.42f, token);
    co_await Beat(1, token);
    _title.Appear(0.2f, 0.35f, token);
    co_await Beat(1, token);
    BringInHero(token);
    co_await Beat(2, token);
    // This returns once the last reward has set off, not when it has arrived, so the buttons'
    // first beat overlaps its growth.
    co_await BringInBenefits(token);
    co_await BringInButtons(token);
    // The idle motions come last, as they loop until the token is cancelled. With no rest between
    // wiggles the button would never be still, hence the check for 0.
    if (_tuning.heroFloat > 0) HeroFloat(token);
    if (_tuning.wiggleEvery > 0) WiggleBuy(token);
}

Task<> NoAdsOfferMotion::Beat(float beats, const CancellationToken& token) const {
    return DelayRealtime(beats * _tuning.beat, token);
}

void NoAdsOfferMotion::BringInHero(const CancellationToken& token) {
    Scaling::To(*_hero.rect, 1, 0.75f, EaseOutElastic, token);
    RotateZ(_hero.rect, {-35, 0, 0.5f, EaseOutBack}, token);
    // The search finds nested systems too, so each is told to act on itself alone; otherwise a
    // child would be restarted again through its parent.
    for (ParticleSystem* sparkles : _card.rect->Owner().GetComponentsInChildren<ParticleSystem>()) {
        sparkles->Clear(ParticleScope::Itself);
        sparkles->Play(ParticleScope::Itself);
    }
}

Task<> NoAdsOfferMotion::BringInBenefits(CancellationToken token) {
    _box.Appear(0.2f, 0.32f, token);
    for (const Piece& row : _rows) {
        co_await Beat(1, token);
        UITween::DOFade(row.group, 1, 0.22f, EaseOutQuad, token);
        UITween::DOAnchorPos(row.rect, row.position, 0.36f, EaseOutBack, token);
    }
    for (const Piece& reward : _rewards) {
        co_await Beat(1.5f, token);
        reward.Appear(0.18f, 0.45f, token);
    }
}

Task<> NoAdsOfferMotion::BringInButtons(CancellationToken token) {
    co_await Beat(1.5f, token);
    co_await Scaling::To(*_buy.rect, 1, 0.4f, EaseOutBack, token);
    // The starting pose turned taps off, and during the entrance only this turns them on again. At
    // the default beat the close button follows 0.22 + 0.3 = 0.52 s later.
    _buy.group->SetBlocksRaycasts(true);
    Scaling::Punch(_price, 1.18f, 0.12f, 0.25f, token);

    co_await Beat(2, token);
    co_await _close.Appear(0.2f, 0.3f, token);
    _close.group->SetBlocksRaycasts(true);
}

Task<> NoAdsOfferMotion::HeroFloat(CancellationToken token) {
    constexpr float Speed = 1.8f;
    const float height = _tuning.heroFloat;
    for (float elapsed = 0;;) {
        elapsed += Time::UnscaledDeltaTime();
        // Measured from the resting place, so the float can't drift. The sine starts near 0, which
        // avoids a jump, and a full swing takes about 2π / 1.8 = 3.5 s.
        _hero.rect->SetAnchoredPosition(_hero.position + Vector2{0, height * std::sin(Speed * elapsed)});
        co_await NextFrame(token);
    }
}

Task<> NoAdsOfferMotion::WiggleBuy(CancellationToken token) {
    const float rest = _tuning.wiggleEvery;
    // Each turn starts at the angle where the last one ended, and the row begins and ends at 0, so
    // the button rests upright. One wiggle lasts 0.37 s.
    static constexpr Turn Wiggle[] = {{0, -7, 0.07f, EaseOutQuad},
                                      {-7, 7, 0.12f, EaseInOutQuad},
                                      {7, -4, 0.1f, EaseInOutQuad},
                                      {-4, 0, 0.08f, EaseOutQuad}};
    while (true) {
        co_await DelayRealtime(rest, token);
        for (const Turn& turn : Wiggle) co_await RotateZ(_buy.rect, turn, token);
    }
}

} // namespace tendrio::game
