/*
 * Handles both volume rows with the same `Channel` code, each bound to its own pair of events. A
 * player's change goes through `Move` or `SetMuted`, which raise and repaint, while `Populate`
 * goes through `Show`, which repaints and raises nothing.
 */
#include "game/ui/settings/AudioControlsView.h"

#include "game/ui/settings/SettingTints.h"
#include "platform/base/Format.h"

namespace tendrio::game {

using namespace SettingTints;

void AudioControlsView::OnCreate() {
    // The lambdas keep a pointer to the member itself, not to the loop's variable.
    for (Channel* channel : {&_sfx, &_music}) {
        channel->row.slider->OnValueChanged.Subscribe(*this, [channel](float volume) { channel->Move(volume); });
        channel->row.muteBtn->OnClick.Subscribe(*this, [channel] { channel->SetMuted(!channel->muted); });
    }
}

void AudioControlsView::Populate(const AudioMix& mix) {
    _sfx.Show(mix.Sfx, mix.SfxMuted);
    _music.Show(mix.Music, mix.MusicMuted);
}

void AudioControlsView::Channel::Show(float volume, bool isMuted) {
    muted = isMuted;
    row.slider->SetValueWithoutNotify(Clamp01(volume));
    Paint();
}

void AudioControlsView::Channel::Move(float volume) {
    // Comes first, so that a subscriber hears of the unmuting before the new volume.
    SetMuted(false);
    onVolume.Raise(volume);
    // Still needed after `SetMuted`, which returns without painting when the row was not muted.
    Paint();
}

void AudioControlsView::Channel::SetMuted(bool isMuted) {
    if (muted == isMuted) return;
    muted = isMuted;
    onMuted.Raise(muted);
    Paint();
}

void AudioControlsView::Channel::Paint() const {
    // A slider at 0.426 reads "43%". At 0 it reads "0%" and does not count as muted.
    row.value->SetText(muted ? "MUTED" : Format("{0}%", RoundToInt(row.slider->Value() * 100)));
    row.value->SetColor(muted ? MutedTint : ValueTint);
    row.muteLabel->SetText(muted ? "OFF" : "ON");
    row.muteLabel->SetColor(muted ? MutedTint : Color::White());
    row.muteBtn->TargetGraphic()->SetColor(muted ? OffTint : OnTint);
    PaintFill(*row.slider, !muted);
    if (row.mutedIcon) row.icon->SetSprite(muted ? row.mutedIcon : icon);
}

} // namespace tendrio::game
