#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

/// The HUD's limited-time button for the special offer. It counts down in game time, so a pause holds it, and pulses in
/// real time. When the time is up it hides itself; after a press it stays until it is hidden.
class SpecialOfferButtonView final : public UiComponent {
public:
    static constexpr Color NormalRingColor = Color::White();
    static constexpr Color UrgentRingColor = Color::Rgb(0xff3b30);

    struct Widgets {
        Handle<Button> btn;
        Handle<Image> offerIcon;
        Handle<Image> countdownRing;
        Handle<Label> timerText;
    };

    explicit SpecialOfferButtonView(Widgets widgets) : _widgets(std::move(widgets)) {}

    Event<> OnPressed;
    Event<> OnExpired;

    /// Starts a countdown of that many seconds, one at least.
    void Show(float duration);
    /// Raises nothing.
    void Hide();
    /// Holds the countdown until the next `Show`; a press still counts.
    void Freeze() { _frozen = true; }

private:
    void OnCreate() override;
    void OnFrame() override;

    void Press();
    bool IsAlmostOver() const;
    void Redraw();
    void AnimateJuice();

    Widgets _widgets;
    float _duration = 10;
    float _remaining = 0;
    float _pulseTimer = 0;
    bool _running = false;
    bool _frozen = false;
};

} // namespace tendrio::game
