/*
 * Animates a board's entrance by computing a pose from the elapsed time. The constructor records
 * each row's resting place and start time, and Play then poses rows and pin once a frame until the
 * span is over. Finish applies the end pose, so the last frame need not hit the exact end.
 */
#include "game/ui/competition/boards/RowCascade.h"

#include <algorithm>
#include <limits>

#include "game/ui/kit/UiKit.h"
#include "kit/tween/UITween.h"
#include "platform/async/Waits.h"

namespace tendrio::game {
namespace {

using enum EaseType;
using UITween::EvaluateEase;

constexpr float SelfWarm = 0.35f;
constexpr float PinRise = 0.32f;
constexpr float PinStartHeight = 0.85f;
/// Building the rows makes a long frame, which must not swallow the entrance.
constexpr float MaxStep = 1.0f / 30;

} // namespace

RowCascade::RowCascade(std::span<const Handle<RectTransform>> rows, int selfIndex, RectTransform* pin,
                       const BoardStyle& style)
    : _style(style), _pin(pin ? &pin->Owner().GetOrAddComponent<CanvasGroup>() : nullptr) {
    for (int index = 0; index < std::ssize(rows); ++index) {
        GameObject& row = rows[index]->Owner();
        Flight& flight = _flights.emplace_back();
        flight.group = row.GetOrAddComponent<CanvasGroup>();
        // The resting place is computed from the index instead of read from the row, which may
        // still be displaced by an earlier cascade.
        flight.home = {0, -UiKit::K * GetRowY(index, selfIndex)};
        flight.start = style.rowStagger * static_cast<float>(index);
        // Only the own row collects labels to warm; in other rows the list stays empty and their
        // colours are untouched.
        if (index != selfIndex) continue;
        for (Label* label : row.GetComponentsInChildren<Label>(Search::IncludeInactive)) flight.warm.push_back(*label);
    }
}

// The cascade is taken by value so that the coroutine owns it while suspended.
Task<> RowCascade::Play(RowCascade cascade, CancellationToken token) {
    for (float time = 0; time < cascade.Span(); time += std::min(Time::DeltaTime(), MaxStep)) {
        cascade.Pose(time);
        co_await NextFrame(token);
    }
    cascade.Finish();
}

void RowCascade::Finish() const {
    // Infinity less any start time is still infinity, and clamping turns it into 1, the end of
    // each phase.
    Pose(std::numeric_limits<float>::infinity());
}

float RowCascade::PinStart() const {
    return _style.rowStagger * static_cast<float>(_flights.size()) / 2;
}

float RowCascade::Span() const {
    // With ten rows and the default style the last one starts at 0.198, so the rows end at 0.198 +
    // 0.24 + 0.35 = 0.788. The pin starts at 0.11 and ends at 0.43, so the rows decide.
    const float rowsEnd = _flights.empty() ? 0 : _flights.back().start + _style.rowIn + SelfWarm;
    return std::max(rowsEnd, _pin ? PinStart() + PinRise : 0);
}

void RowCascade::Pose(float time) const {
    for (const Flight& flight : _flights) Apply(flight, time - flight.start);
    if (_pin) ApplyPin(time - PinStart());
}

void RowCascade::Apply(const Flight& flight, float local) const {
    // Before its start a row has a negative local time, which clamps to 0 and keeps it displaced
    // and transparent. The lower bound avoids dividing by a zero duration.
    const float arrival = Clamp01(local / std::max(_style.rowIn, 0.0001f));
    // The easing runs slightly past 1, so a row overshoots to the right before it settles.
    const float offset = _style.rowSlide * UiKit::K * (EvaluateEase(EaseOutBack, arrival) - 1);
    flight.group->Rt().SetAnchoredPosition(flight.home + Vector2{offset, 0});
    flight.group->SetAlpha(EvaluateEase(EaseOutQuad, arrival));

    const float warmth = EvaluateEase(EaseOutQuad, Clamp01((local - _style.rowIn) / SelfWarm));
    for (const Handle<Label>& label : flight.warm) label->SetColor(Lerp(_style.rowInk, _style.selfInk, warmth));
}

void RowCascade::ApplyPin(float local) const {
    const float rise = Clamp01(local / PinRise);
    _pin->SetAlpha(EvaluateEase(EaseOutQuad, rise));
    // Unclamped, so that the overshoot of the easing also shows in the height.
    _pin->Rt().SetLocalScale({1, LerpUnclamped(PinStartHeight, 1, EvaluateEase(EaseOutBack, rise)), 1});
}

} // namespace tendrio::game
