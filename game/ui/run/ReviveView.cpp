/*
 * Runs the offer of a revive: `Populate` sets the clock, `OnFrame` counts it down and redraws the
 * dial, and a tap or the end of the time raises the answer. `_counting` guards all three answers,
 * so the first one shuts out the rest until the next `Populate`. The animations run beside the
 * clock on tokens of their own, and the breathing reads `Urgency` from it.
 */
#include "game/ui/run/ReviveView.h"

#include <algorithm>
#include <cmath>

#include "game/ui/kit/Scaling.h"
#include "platform/async/Time.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"

namespace tendrio::game {

using enum EaseType;

namespace {

// Holds the initial values written in the struct, to which the getters below fall back.
const ReviveView::Settings Defaults;

/// Values too near 0 to mean anything count as unset.
float OrDefault(float value, float fallback) {
    // Negative values lie below this too and also get the fallback.
    constexpr float Unset = 0.0001f;
    return value < Unset ? fallback : value;
}

} // namespace

// Keeps the knob's place and the number's colour as the scene set them, before `Redraw` overwrites
// both. They are read from `_widgets`, which is declared first and so is already filled, while the
// parameter has been moved from.
ReviveView::ReviveView(Widgets widgets)
    : _widgets(std::move(widgets)),
      _knobStart(_widgets.knob->Rt().AnchoredPosition()),
      _secondsCalm(_widgets.seconds->GetColor()) {}

void ReviveView::OnCreate() {
    _widgets.reviveBtn->OnClick.Subscribe(*this, &ReviveView::Accept);
    _widgets.skipBtn->OnClick.Subscribe(*this, &ReviveView::Decline);
}

void ReviveView::Populate(float seconds, int scoreAtStake, std::shared_ptr<Sprite> icon) {
    constexpr float ShortestOffer = 0.5f;
    // The lower limit also keeps `_total` above 0, by which `Redraw` divides.
    _remaining = _total = std::max(seconds, ShortestOffer);
    // Marks the first number as already seen: an offer of 5 seconds shows 5 without a tick, and
    // the first tick is 4.
    _lastSecond = CeilToInt(_total);
    _counting = true;
    if (icon) _widgets.knob->SetSprite(std::move(icon));
    _widgets.stake->SetText(Format(StakeFormat(), FormatValue(scoreAtStake, "n0")));
    Redraw();
}

void ReviveView::OnFrame() {
    if (!_counting) return;
    _remaining = std::max(_remaining - Time::UnscaledDeltaTime(), 0.f);
    Redraw();

    const int second = CeilToInt(_remaining);
    // Rounding up gives 0 just when nothing is left, so 0.01 seconds still show as 1. The count is
    // stopped before the event, so a subscriber already finds the offer closed.
    if (second == 0) {
        _counting = false;
        OnExpired.Raise();
    } else if (std::exchange(_lastSecond, second) != second) {
        Scaling::From(_widgets.seconds->Rt(), 1.35f, 0.18f, EaseOutBack, _secondsPop.Restart(DestroyToken()));
        OnTick.Raise(second);
    }
}

float ReviveView::Urgency() const {
    // A negative `urgentBelow` switches the urgency off, while one near 0 has already become the
    // default.
    if (UrgentBelow() <= 0) return 0;
    // With a limit of 3 seconds, 5 left give 0, 1.5 left give 0.5 and none left give 1.
    return Clamp01(1 - _remaining / UrgentBelow());
}

float ReviveView::SkipDelay() const {
    if (std::abs(settings.skipDelay) < 0.001f) return Defaults.skipDelay;
    return std::max(settings.skipDelay, 0.f);
}

float ReviveView::UrgentBelow() const {
    return std::abs(settings.urgentBelow) < 0.001f ? Defaults.urgentBelow : settings.urgentBelow;
}

Color ReviveView::UrgentColor() const {
    return settings.urgentColor.a < 0.01f ? Defaults.urgentColor : settings.urgentColor;
}

float ReviveView::BreathCalm() const {
    return OrDefault(settings.breathCalm, Defaults.breathCalm);
}

float ReviveView::BreathUrgent() const {
    return OrDefault(settings.breathUrgent, Defaults.breathUrgent);
}

float ReviveView::BreathTimeCalm() const {
    return OrDefault(settings.breathTimeCalm, Defaults.breathTimeCalm);
}

float ReviveView::BreathTimeUrgent() const {
    return OrDefault(settings.breathTimeUrgent, Defaults.breathTimeUrgent);
}

void ReviveView::Redraw() {
    const float left = Clamp01(_remaining / _total);
    // The angle falls as time passes, which is clockwise with y pointing up. A knob that starts at
    // the top stands at the right once a quarter of the time is gone.
    const float angle = std::atan2(_knobStart.y, _knobStart.x) - (1 - left) * TwoPi;
    _widgets.knob->Rt().SetAnchoredPosition(Vector2{std::cos(angle), std::sin(angle)} * _knobStart.Magnitude());
    _widgets.ring->SetFillAmount(left);

    const Color color = Lerp(_secondsCalm, UrgentColor(), Urgency());
    _widgets.ring->SetColor(color);
    _widgets.seconds->SetColor(color);
    _widgets.seconds->SetText(std::to_string(CeilToInt(_remaining)));
}

void ReviveView::Accept() {
    if (!_counting) return;
    // Must come before the punch: with the button still answerable, it cancels `_animation`, and
    // so would stop a punch begun earlier.
    Freeze();
    Scaling::To(_widgets.reviveBtn->Rt(), 1.1f, 0.08f, EaseOutQuad, _animation.Restart(DestroyToken()));
    OnRevive.Raise();
}

void ReviveView::Decline() {
    if (!_counting) return;
    Freeze();
    OnSkip.Raise();
}

void ReviveView::Freeze() {
    // After an answer only the accept punch can be running, and that is left to finish.
    if (_widgets.reviveBtn->Interactable()) _animation.Cancel();
    _secondsPop.Cancel();
    _counting = false;
    SetAnswerable(false);
}

void ReviveView::SetAnswerable(bool answerable) {
    _widgets.reviveBtn->SetInteractable(answerable);
    _widgets.skipBtn->SetInteractable(answerable);
}

Task<> ReviveView::AnimateIn(CancellationToken token) {
    SetAnswerable(true);
    _widgets.seconds->Rt().SetLocalScale(1);
    // Not awaited, so the wait for the skip button runs alongside the pops below.
    ShowSkipBtnDelayed(token);
    Scaling::From(_widgets.label->Rt(), 0, 0.35f, EaseOutBack, token);
    Scaling::From(*_widgets.knob->Rt().ParentRect(), 0, 0.4f, EaseOutBack, token);
    co_await Scaling::From(_widgets.reviveBtn->Rt(), 0, 0.4f, EaseOutBack, token);
    // Begins after the button's pop, since both drive the same scale.
    co_await BreatheLoop(token);
}

Task<> ReviveView::ShowSkipBtnDelayed(CancellationToken token) {
    _widgets.skipBtn->SetActive(false);
    if (SkipDelay() > 0) co_await DelayRealtime(SkipDelay(), token);
    _widgets.skipBtn->SetActive(true);
    co_await Scaling::From(_widgets.skipBtn->Rt(), 0, 0.35f, EaseOutBack, token);
}

Task<> ReviveView::BreatheLoop(CancellationToken token) {
    constexpr float ShortestBreath = 0.05f;
    while (true) {
        const float urgency = Urgency();
        // A tiny setting such as 0.001 passes `OrDefault`, so the floor is needed to keep the loop
        // from spinning through breaths of almost no length.
        const float seconds = std::max(Lerp(BreathTimeCalm(), BreathTimeUrgent(), urgency), ShortestBreath);
        // Urgency is sampled once for a whole breath. By the defaults a half breath takes 0.5
        // seconds and peaks at 1.05 when calm, and takes 0.36 and peaks at 1.09 at an urgency of
        // 0.5.
        const float peak = 1 + Lerp(BreathCalm(), BreathUrgent(), urgency);
        co_await Scaling::To(_widgets.reviveBtn->Rt(), peak, seconds, EaseInOutQuad, token);
        co_await Scaling::To(_widgets.reviveBtn->Rt(), 1, seconds, EaseInOutQuad, token);
    }
}

} // namespace tendrio::game
