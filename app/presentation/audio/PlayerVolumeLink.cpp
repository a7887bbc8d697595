/*
 * Copies the player's sound and music settings to the app's mixer channels, once on creation and
 * again on each settings change.
 */
#include "app/presentation/audio/PlayerVolumeLink.h"

#include "app/presentation/audio/AudioService.h"
#include "framework/injection/DependencyLocator.h"
#include "kit/audio/AudioManager.h"

namespace tendrio::app {

void PlayerVolumeLink::InjectDependencies() {
    _audio = DependencyLocator::Resolve<AudioService>();
}

void PlayerVolumeLink::OnCreate() {
    AudioManager::SettingsChanged().Subscribe(*this, &PlayerVolumeLink::Apply);
    Apply();
}

void PlayerVolumeLink::Apply() {
    using namespace AudioManager;
    // A switched-off kind is sent 0, which SetVolume turns into the mute level.
    _audio->Volume.SetVolume(AudioChannelType::SFX, IsSoundEnabled() ? GetSFXVolume() : 0);
    _audio->Volume.SetVolume(AudioChannelType::Music, IsMusicEnabled() ? GetMusicVolume() : 0);
}

} // namespace tendrio::app
