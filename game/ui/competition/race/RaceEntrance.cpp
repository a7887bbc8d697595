/*
 * Moves a race card's widgets between hidden, moving and resting states. Begin puts the last
 * entrance to rest, hides the new one's widgets and hands out the token to pace it by. Grow,
 * SlideIn and Punch then run under that same token, so one restart of `_moves` stops them
 * together.
 */
#include "game/ui/competition/race/RaceEntrance.h"

#include <algorithm>

#include "game/ui/kit/Scaling.h"
#include "game/ui/kit/UiKit.h"
#include "kit/tween/UITween.h"

namespace tendrio::game {

void RaceEntrance::SetPlates(const PerRacer<Handle<RectTransform>>& plates) {
    _plates = plates;
    // The rest is taken once. Later calls replace the handles but keep it, since plates may by
    // then stand mid-flight.
    if (_rest || !std::ranges::all_of(plates, [](const auto& plate) { return static_cast<bool>(plate); })) return;
    PerRacer<Vector2> rest;
    for (int row = 0; row < ChallengerRace::RacerCount; ++row) rest[row] = RestOf(row);
    _rest = rest;
}

CancellationToken RaceEntrance::Begin(std::vector<Handle<UiComponent>> growing, const CancellationToken& parent) {
    constexpr float FlyIn = 520 * UiKit::K;
    // Must precede the new list: a widget missing from it would otherwise stay at a half-grown
    // scale.
    RestoreAll();
    _growing = std::move(growing);
    for (const auto& widget : _growing) {
        if (widget) widget->Rt().SetLocalScale(0);
    }
    if (_rest) {
        for (int row = 0; row < ChallengerRace::RacerCount; ++row) {
            const Vector2 aside{row % 2 == 0 ? -FlyIn : FlyIn, 0};
            if (_plates[row]) _plates[row]->SetAnchoredPosition(RestOf(row) + aside);
        }
    }
    return _moves.Restart(parent);
}

void RaceEntrance::Grow(const Handle<UiComponent>& widget, float seconds) const {
    if (widget) UITween::DOScale(widget->Rt(), Vector3::One(), seconds, EaseType::EaseOutBack, _moves.Token());
}

void RaceEntrance::SlideIn(int row, float seconds) const {
    if (_plates[row]) UITween::DOAnchorPos(_plates[row], RestOf(row), seconds, EaseType::EaseOutBack, _moves.Token());
}

void RaceEntrance::Punch(int row, float swellSeconds) const {
    Scaling::Punch(_plates[row], 1.15f, swellSeconds, 0.18f, _moves.Token());
}

void RaceEntrance::RestoreAll() {
    // Tweens stop first, or one still running could overwrite the resting values below.
    _moves.Restart();
    for (const auto& widget : _growing) {
        if (widget) widget->Rt().SetLocalScale(1);
    }
    for (int row = 0; row < ChallengerRace::RacerCount; ++row) {
        if (_plates[row]) _plates[row]->SetAnchoredPosition(RestOf(row)).SetLocalScale(1);
    }
}

Vector2 RaceEntrance::RestOf(int row) const {
    return _rest ? (*_rest)[row] : Vector2{0, _plates[row]->AnchoredPosition().y};
}

} // namespace tendrio::game
