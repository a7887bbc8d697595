#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

/// The offer of a revive. It counts down in real time and gives one answer: accepted, skipped or expired. What an
/// answer does is the driver's business.
class ReviveView final : public UiComponent {
public:
    /// In design units.
    static constexpr float CardHeight = 560;
    static constexpr bool CardReadyStyle = true;

    /// The scene's to change. Each is read through the property of its name, which puts a default in place of a
    /// value that would not do.
    struct Settings {
        /// Seconds until the skip button appears; 0 counts as unset, and below 0 it is there at once.
        float skipDelay = 2.5f;
        /// Where "{0}" stands for the score at stake.
        std::string stakeFormat = "{0}";
        /// Seconds left at which the number begins to redden and the button to breathe faster.
        float urgentBelow = 3;
        Color urgentColor = Color::Bytes(255, 79, 108);
        /// How far the button swells, calm and at the last moment, and in how many seconds.
        float breathCalm = 0.05f;
        float breathUrgent = 0.13f;
        float breathTimeCalm = 0.5f;
        float breathTimeUrgent = 0.22f;
    };
    Settings settings;

    struct Widgets {
        Handle<Label> label;
        /// Empties as the time runs out.
        Handle<Image> ring;
        /// Circles once, clockwise, around its anchor from where it stands. Its parent is the dial that pops in.
        Handle<Image> knob;
        Handle<Label> seconds;
        Handle<Label> stake;
        Handle<Button> reviveBtn;
        Handle<Button> skipBtn;
    };

    explicit ReviveView(Widgets widgets);

    Event<> OnRevive;
    Event<> OnSkip;
    Event<> OnExpired;
    /// Each new whole second after the first, but not 0.
    Event<int> OnTick;

    /// Starts the countdown. Without an icon the knob keeps its picture.
    void Populate(float seconds, int scoreAtStake, std::shared_ptr<Sprite> icon);
    /// Leaves the panel standing as it is, deaf to taps, until it is shown anew.
    void Freeze();
    void Accept();
    void Decline();

    /// From 0 at `UrgentBelow` to 1 when the time is up.
    float Urgency() const;

    float SkipDelay() const;
    std::string_view StakeFormat() const {
        return settings.stakeFormat.empty() ? std::string_view("{0}") : std::string_view(settings.stakeFormat);
    }
    float UrgentBelow() const;
    Color UrgentColor() const;
    float BreathCalm() const;
    float BreathUrgent() const;
    float BreathTimeCalm() const;
    float BreathTimeUrgent() const;

private:
    void OnCreate() override;
    void OnEnable() override { AnimateIn(_animation.Restart(DestroyToken())); }
    void OnDisable() override { Freeze(); }
    void OnFrame() override;

    void Redraw();
    void SetAnswerable(bool answerable);
    Task<> AnimateIn(CancellationToken token);
    Task<> ShowSkipBtnDelayed(CancellationToken token);
    Task<> BreatheLoop(CancellationToken token);

    Widgets _widgets;
    Vector2 _knobStart;
    Color _secondsCalm;
    float _total = 5;
    float _remaining = 0;
    int _lastSecond = -1;
    bool _counting = false;
    CancellationSource _animation;
    CancellationSource _secondsPop;
};

} // namespace tendrio::game
