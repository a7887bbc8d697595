#include "game/ui/settings/SettingView.h"

#include "game/ui/kit/Scaling.h"

namespace tendrio::game {

void SettingView::OnCreate() {
    _widgets.creditsBtn->OnClick.Subscribe(*this, &SettingView::OpenCredits);
    _widgets.creditsBackBtn->OnClick.Subscribe(*this, &SettingView::LeaveCredits);
    _widgets.closeBtn->OnClick.Subscribe(*this, [this] { OnClose.Raise(); });
    _widgets.haptics->OnToggled.Subscribe(*this, [this](bool enabled) { OnHapticsToggled.Raise(enabled); });
}

void SettingView::Populate(const AudioMix& mix, bool hapticsEnabled, bool credits) {
    _openedAsCredits = credits;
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
    OnOpenCredits.Raise();
}

void SettingView::LeaveCredits() {
    ShowGroup(false);
    (_openedAsCredits ? OnClose : OnOpenSettings).Raise();
}

} // namespace tendrio::game
