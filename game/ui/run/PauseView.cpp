/*
 * Passes the taps on the pause card on as the view's own events, fills its rows and staggers them
 * in whenever the card is enabled. It decides nothing: whoever subscribes acts on the events.
 * Changes of sound do not pass through here, but are raised by the view that `Audio()` returns.
 */
#include "game/ui/run/PauseView.h"

#include "game/ui/kit/Loc.h"
#include "game/ui/kit/Scaling.h"

namespace tendrio::game {

void PauseView::OnCreate() {
    _widgets.resumeBtn->OnClick.Subscribe(*this, [this] { OnResume.Raise(); });
    _widgets.restartBtn->OnClick.Subscribe(*this, [this] { OnRetry.Raise(); });
    _widgets.menuBtn->OnClick.Subscribe(*this, [this] { OnMainMenu.Raise(); });
    _widgets.creditsBtn->OnClick.Subscribe(*this, [this] { OnOpenCredits.Raise(); });
    _widgets.haptics->OnToggled.Subscribe(*this, [this](bool enabled) { OnHapticsToggled.Raise(enabled); });
}

void PauseView::OnEnable() {
    // The order in the braces is that of the entrance rows, and `OnDisable` cancels the same
    // source.
    Scaling::Stagger({_widgets.resumeBtn->Rt(), _widgets.restartBtn->Rt(), Audio()->SfxRow(), Audio()->MusicRow(),
                      HapticsRow(), _widgets.creditsBtn->Rt(), _widgets.menuBtn->Rt()},
                     _entrance.Restart(DestroyToken()));
}

void PauseView::Populate(GameMode mode, const AudioMix& mix, bool hapticsEnabled) {
    _widgets.pauseModeLabel->SetText(Loc::Mode(mode));
    Audio()->Populate(mix);
    PopulateHaptics(hapticsEnabled);
}

} // namespace tendrio::game
