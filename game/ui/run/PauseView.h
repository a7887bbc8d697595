/*
 * Declares the pause card as a thin layer over widgets that are handed in ready-made. Control runs
 * outward through events and inward through the `Populate` calls, and the one piece of running
 * state is the entrance, which starts on enable and is cancelled on disable.
 */
#pragma once

#include "game/core/sim/GameMode.h"
#include "game/ui/settings/AudioControlsView.h"
#include "game/ui/settings/HapticsRowView.h"
#include "platform/async/Cancellation.h"

namespace tendrio::game {

/// The card of a paused run: the ways on, and the settings for sound and haptics.
class PauseView final : public UiComponent {
public:
    /// In design units.
    static constexpr float CardHeight = 660;

    struct Widgets {
        Handle<Label> pauseModeLabel;
        Handle<Button> resumeBtn;
        Handle<Button> restartBtn;
        Handle<AudioControlsView> audio;
        Handle<HapticsRowView> haptics;
        Handle<Button> creditsBtn;
        Handle<Button> menuBtn;
    };

    explicit PauseView(Widgets widgets) : _widgets(std::move(widgets)) {}

    // Each is raised without data, so a subscriber must know for itself which run it concerns.
    Event<> OnResume;
    Event<> OnRetry;
    Event<> OnMainMenu;
    Event<> OnOpenCredits;
    Event<bool> OnHapticsToggled;

    // Gives access to the sound rows' events as well, which this class does not repeat.
    AudioControlsView* Audio() const { return _widgets.audio.Get(); }
    RectTransform& HapticsRow() const { return _widgets.haptics->Rt(); }

    /// Neither raises anything.
    void Populate(GameMode mode, const AudioMix& mix, bool hapticsEnabled);
    void PopulateHaptics(bool enabled) { _widgets.haptics->Populate(enabled); }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { _entrance.Cancel(); }

    Widgets _widgets;
    CancellationSource _entrance;
};

} // namespace tendrio::game
