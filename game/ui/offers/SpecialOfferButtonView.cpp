/*
 * Counts an offer down on a ring and a label, and pulses the button meanwhile. Show starts the
 * clock, and OnFrame advances it, redraws and ends it by hiding the button and raising OnExpired.
 * `_running` gates both the countdown and the press, so one showing ends in a press or an expiry
 * but never both.
 */
#include "game/ui/offers/SpecialOfferButtonView.h"

#include <algorithm>
#include <cmath>

#include "kit/audio/AudioManager.h"
#include "platform/async/Time.h"
#include "platform/base/Log.h"

namespace tendrio::game {
namespace {

/// The icon breathes all the time; the face bumps once in each period.
struct Pulse {
    float breathDepth;
    float breathSpeed;
    float bumpHeight;
    float period;
};

constexpr Pulse Calm{0.04f, 2.8f, 0.06f, 1.5f};
constexpr Pulse Urgent{0.08f, 5.6f, 0.12f, 0.65f};
constexpr float BumpSeconds = 0.28f;

} // namespace

void SpecialOfferButtonView::OnCreate() {
    _widgets.btn->OnClick.Subscribe(*this, &SpecialOfferButtonView::Press);
}

void SpecialOfferButtonView::Show(float duration) {
    _running = true;
    _frozen = false;
    _pulseTimer = 0;
    // The minimum of 1 also keeps Redraw from dividing by zero.
    _remaining = _duration = std::max(1.f, duration);
    SetActive(true);
    Redraw();
    Log::Exceptions([] { AudioManager::Trigger("sfx_new_best"); });
}

void SpecialOfferButtonView::Hide() {
    _running = _frozen = false;
    SetActive(false);
}

void SpecialOfferButtonView::Press() {
    // Clearing the flag stops the countdown and swallows further taps until the next Show.
    if (std::exchange(_running, false)) OnPressed.Raise();
}

void SpecialOfferButtonView::OnFrame() {
    if (_running && !_frozen) {
        _remaining -= Time::DeltaTime();
        Redraw();
        if (_remaining <= 0) {
            // Hidden first, so that a listener to OnExpired can call Show again without being
            // undone.
            Hide();
            OnExpired.Raise();
            return;
        }
    }
    AnimateJuice();
}

bool SpecialOfferButtonView::IsAlmostOver() const {
    constexpr float LastSeconds = 3;
    return _remaining <= LastSeconds;
}

void SpecialOfferButtonView::Redraw() {
    const Color color = IsAlmostOver() ? UrgentRingColor : NormalRingColor;
    _widgets.countdownRing->SetFillAmount(_remaining / _duration);
    _widgets.countdownRing->SetColor(color);
    // Rounded up: 2.1 s left reads "3", and the label goes blank only when nothing is left.
    _widgets.timerText->SetText(_remaining > 0 ? std::to_string(CeilToInt(_remaining)) : "");
    _widgets.timerText->SetColor(color);
}

void SpecialOfferButtonView::AnimateJuice() {
    // After a press the pulse is calm, even in the last three seconds.
    const Pulse& pulse = _running && IsAlmostOver() ? Urgent : Calm;
    const auto breath = static_cast<float>(std::sin(pulse.breathSpeed * Time::Realtime()));
    _widgets.offerIcon->Rt().SetLocalScale(1 + pulse.breathDepth * breath);

    _pulseTimer += Time::UnscaledDeltaTime();
    // Subtracting the period keeps the overshoot, so the beat does not slip with the frame rate.
    if (_pulseTimer > pulse.period) _pulseTimer -= pulse.period;
    // Half a sine wave: 0 at the start, 1 after 0.14 s, 0 again at 0.28 s. An urgent bump thus
    // peaks at a scale of 1.12, and the face then rests until the period ends.
    const float bump = _pulseTimer < BumpSeconds ? std::sin(Pi * _pulseTimer / BumpSeconds) : 0;
    _widgets.btn->Rt().SetLocalScale(1 + pulse.bumpHeight * bump);
}

} // namespace tendrio::game
