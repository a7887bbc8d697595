#pragma once

#include "game/ui/settings/AudioControlsView.h"
#include "game/ui/settings/HapticsRowView.h"
#include "platform/async/Cancellation.h"

namespace tendrio::game {

/// The settings card, which shows either its main group (sound and haptics) or the credits.
class SettingView final : public UiComponent {
public:
    /// In design units.
    static constexpr float CardHeight = 560;

    struct Widgets {
        Handle<GameObject> mainGroup;
        Handle<AudioControlsView> audio;
        Handle<HapticsRowView> haptics;
        Handle<Button> creditsBtn;
        Handle<GameObject> creditsGroup;
        Handle<Button> creditsBackBtn;
        Handle<Button> closeBtn;
    };

    explicit SettingView(Widgets widgets) : _widgets(std::move(widgets)) {}

    /// Also the way back from the credits when the card was opened on them from elsewhere.
    Event<> OnClose;
    Event<> OnOpenCredits;
    /// The way back from the credits that the main group opened.
    Event<> OnOpenSettings;
    Event<bool> OnHapticsToggled;

    AudioControlsView* Audio() const { return _widgets.audio.Get(); }
    RectTransform& HapticsRow() const { return _widgets.haptics->Rt(); }

    /// Plays the entrance. Neither raises anything.
    void Populate(const AudioMix& mix, bool hapticsEnabled, bool credits);
    void PopulateHaptics(bool enabled) { _widgets.haptics->Populate(enabled); }

private:
    void OnCreate() override;
    void OnDisable() override {
        _entrance.Cancel();
        _creditsFromMainGroup = false;
    }

    void ShowGroup(bool credits);
    void OpenCredits();
    void LeaveCredits();

    Widgets _widgets;
    bool _openedAsCredits = false;
    /// Its own button showed the credits, and the next `Populate` may show them again.
    bool _creditsFromMainGroup = false;
    CancellationSource _entrance;
};

} // namespace tendrio::game
