/*
 * Carries each change of a sound or haptics setting from the UI to the save and then to the
 * devices. The setters write the save first, and ApplyAudioSettings reads the whole mix back from
 * it, so no second copy of the settings is kept here.
 */
#include "game/driver/menu/GameSettings.h"

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/driver/GameContext.h"
#include "game/ui/root/FenkUIRoot.h"
#include "kit/audio/AudioManager.h"

namespace tendrio::game {

GameSettings::GameSettings(GameContext& game) : _game(game) {
    game.services.Haptics->Configure(game.cfg.haptics);
    // Set directly and not through SetHapticsEnabled, so that start-up neither writes the save nor
    // gives a tap.
    game.services.Haptics->SetEnabled(HapticsEnabled());
    ApplyAudioSettings();

    game.ui.OnSfxVolume.Subscribe(*this, &GameSettings::SetSfxVolume);
    game.ui.OnMusicVolume.Subscribe(*this, &GameSettings::SetMusicVolume);
    game.ui.OnSfxMuted.Subscribe(*this, &GameSettings::SetSfxMuted);
    game.ui.OnMusicMuted.Subscribe(*this, &GameSettings::SetMusicMuted);
    game.ui.OnHapticsToggled.Subscribe(*this, &GameSettings::SetHapticsEnabled);
}

AudioMix GameSettings::Mix() const {
    const ISaveService& save = *_game.services.Save;
    return {save.SfxVolume(), save.MusicVolume(), save.SfxMuted(), save.MusicMuted()};
}

bool GameSettings::HapticsEnabled() const {
    return _game.services.Save->HapticsEnabled();
}

void GameSettings::SetSfxVolume(float volume) {
    _game.services.Save->SetSfxVolume(volume);
    ApplyAudioSettings();
}

void GameSettings::SetMusicVolume(float volume) {
    _game.services.Save->SetMusicVolume(volume);
    ApplyAudioSettings();
}

void GameSettings::SetSfxMuted(bool muted) {
    _game.services.Save->SetSfxMuted(muted);
    ApplyAudioSettings();
    // Comes after the settings are applied, as the click would otherwise meet sound that is still
    // off. Muting gives no click.
    if (!muted) AudioManager::Trigger(GameContext::ClickSound);
    _game.ReportClick(AnalyticsButtons::SoundToggle);
}

void GameSettings::SetMusicMuted(bool muted) {
    _game.services.Save->SetMusicMuted(muted);
    ApplyAudioSettings();
    _game.ReportClick(AnalyticsButtons::MusicToggle);
}

void GameSettings::SetHapticsEnabled(bool enabled) {
    _game.services.Save->SetHapticsEnabled(enabled);
    _game.services.Haptics->SetEnabled(enabled);
    // The tap confirms the switch and needs haptics already enabled, so it comes last.
    if (enabled) _game.Haptic(HapticEvent::UiTap);
}

void GameSettings::ApplyAudioSettings() {
    const AudioMix mix = Mix();
    // The service knows no mute and gets 0 instead, while AudioManager gets the true volume and a
    // separate switch. A muted volume of 0.8 is sent as 0 to the first and as 0.8, switched off,
    // to the second. The save keeps 0.8, so unmuting restores it.
    _game.services.Audio->SetSfxVolume(mix.SfxMuted ? 0 : mix.Sfx);
    _game.services.Audio->SetMusicVolume(mix.MusicMuted ? 0 : mix.Music);
    AudioManager::SetSoundEnabled(!mix.SfxMuted);
    AudioManager::SetSFXVolume(mix.Sfx);
    AudioManager::SetMusicEnabled(!mix.MusicMuted);
    AudioManager::SetMusicVolume(mix.Music);
}

} // namespace tendrio::game
