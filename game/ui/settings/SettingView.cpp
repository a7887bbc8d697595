/*
 * Switches one card between settings and credits and remembers how the credits were reached, which
 * decides where their back button leads. `OpenCredits` sets a flag that the next `Populate` uses
 * up, so a driver may answer the event by populating the card again.
 */
#include "game/ui/settings/SettingView.h"

#include <utility>

#include "game/ui/kit/Scaling.h"

namespace tendrio::game {

void SettingView::OnCreate() {
    _widgets.creditsBtn->OnClick.Subscribe(*this, &SettingView::OpenCredits);
    _widgets.creditsBackBtn->OnClick.Subscribe(*this, &SettingView::LeaveCredits);
    _widgets.closeBtn->OnClick.Subscribe(*this, [this] { OnClose.Raise(); });
    _widgets.haptics->OnToggled.Subscribe(*this, [this](bool enabled) { OnHapticsToggled.Raise(enabled); });
}

// With `credits` true, `_openedAsCredits` becomes false if the main group's button led here, and
// true if the card was opened on them from elsewhere.
void SettingView::Populate(const AudioMix& mix, bool hapticsEnabled, bool credits) {
    // Credits that the main group opened lead back to it, also when they are shown anew in answer.
    _openedAsCredits = credits && !std::exchange(_creditsFromMainGroup, false);
    Audio()->Populate(mix);
    PopulateHaptics(hapticsEnabled);
    ShowGroup(credits);
    Scaling::Stagger(
        {Audio()->SfxRow(), Audio()->MusicRow(), HapticsRow(), _widgets.creditsBtn->Rt(), _widgets.closeBtn->Rt()},
        _entrance.Restart(DestroyToken()));
}

void SettingView::ShowGroup(bool credits) {
    _widgets.mainGroup->SetActive(!credits);
    _widgets.creditsGroup->SetActive(credits);
}

void SettingView::OpenCredits() {
    ShowGroup(true);
    // Set before the event, since a subscriber may call `Populate` from within it.
    _creditsFromMainGroup = true;
    OnOpenCredits.Raise();
}

void SettingView::LeaveCredits() {
    ShowGroup(false);
    _creditsFromMainGroup = false;
    (_openedAsCredits ? OnClose : OnOpenSettings).Raise();
}

} // namespace tendrio::game
