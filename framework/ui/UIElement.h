#pragma once

#include "framework/core/async/CancellationTokenRecycler.h"
#include "framework/core/signals/SignalEvent.h"
#include "framework/motion/MotionSequencePlayer.h"
#include "platform/ui/UiComponent.h"

namespace tendrio {

/// A part of an app screen that is shown and hidden, each with an optional motion during which it swallows taps.
///
/// The state changes when a transition starts. The newest call wins: the one that it interrupts ends as cancelled and
/// raises no end signal. An element counts as shown from the moment it wakes.
class UIElement : public UiComponent {
public:
    enum class DisplayStateMode { Shown, Hidden };

    struct SequencerData {
        Handle<MotionSequencePlayer> Player;
        MotionPlaybackDirection Direction = MotionPlaybackDirection::Forward;

        /// Ends at once without a player.
        Task<> Play(const CancellationToken& cancellation) const;
    };

    /// With these directions one player can serve both.
    struct TransitionsData {
        SequencerData Open{nullptr, MotionPlaybackDirection::Forward};
        SequencerData Close{nullptr, MotionPlaybackDirection::Backward};

        bool HasAny() const { return Open.Player || Close.Player; }
    };

    TransitionsData Transitions;
    SignalEvent<> OnShowStart, OnShowEnd, OnHideStart, OnHideEnd;

    DisplayStateMode DisplayState() const { return _displayState; }
    bool Visible() const { return ActiveSelf(); }
    /// "Name (Type)", for messages.
    std::string ToString() const;

    /// Each only warns when the element is in that state already.
    Task<> Show();
    Task<> Hide();
    /// At once, without signals.
    void ApplyState(DisplayStateMode value);

protected:
    /// An override calls this first.
    void OnCreate() override;
    virtual Task<> ShowAction(CancellationToken cancellation);
    virtual Task<> HideAction(CancellationToken cancellation);

private:
    CancellationTokenRecycler::Handle LeaseToken();
    void CreateBlocker();
    void SetBlocking(bool blocking) const;

    DisplayStateMode _displayState = DisplayStateMode::Hidden;
    std::optional<CancellationTokenRecycler> _recycler;
    Handle<GameObject> _blocker;
};

} // namespace tendrio
