/*
 * Turns the player's switches and volumes into mixer levels. A setter saves the preference, raises
 * SettingsChanged and then applies the level by reading the preference back, so the stored values
 * are what counts. Levels sent while no mixer is registered are lost, which is why
 * InitializeMixerVolumes has to run after RegisterMixer.
 */
#include "kit/audio/AudioManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundManager.h"
#include "platform/base/Math.h"
#include "platform/base/ProcessState.h"
#include "platform/device/Device.h"
#include "platform/device/Preferences.h"

namespace tendrio::AudioManager {
namespace {

struct Volumes {
    std::shared_ptr<AudioMixer> mixer;
    float ambianceWithMusic = DefaultAmbianceVolumeWithMusic;
    float ambianceWithoutMusic = DefaultAmbianceVolumeWithoutMusic;
    Event<> settingsChanged;
};

void SaveSwitch(std::string_view key, bool on) {
    Device::Prefs().SetInt(key, on ? 1 : 0);
    Device::Prefs().Save();
    // Raised after saving, so handlers that ask for the setting get the new value.
    SettingsChanged().Raise();
}

void SaveVolume(std::string_view key, float volume) {
    Device::Prefs().SetFloat(key, Clamp01(volume));
    Device::Prefs().Save();
    SettingsChanged().Raise();
}

void ApplyEffectsVolume() {
    // Switching sound off sends 0 but leaves the saved volume alone, and switching it on brings
    // that volume back.
    const float volume = IsSoundEnabled() ? GetSFXVolume() : 0;
    SetMixerVolume(AudioMixParamID::VOL_MasterSFX, volume);
    SetMasterVolume(volume);
    if (SoundManager* sounds = SoundManager::Instance()) sounds->SetMuted(!IsSoundEnabled());
}

void ApplyMusicVolume() {
    SetMixerVolume(AudioMixParamID::VOL_MasterMUSIC, IsMusicEnabled() ? GetMusicVolume() : 0);
}

} // namespace

bool IsSoundEnabled() {
    // A setting that was never saved counts as on, and a stored number other than 1 as off.
    return Device::Prefs().GetInt(PrefKeySound, 1) == 1;
}

void SetSoundEnabled(bool on) {
    SaveSwitch(PrefKeySound, on);
    ApplyEffectsVolume();
}

bool IsMusicEnabled() {
    return Device::Prefs().GetInt(PrefKeyMusic, 1) == 1;
}

void SetMusicEnabled(bool on) {
    SaveSwitch(PrefKeyMusic, on);
    ApplyMusicVolume();
    // The ambience follows the music switch and not the music volume, so SetMusicVolume has no
    // need of this step.
    SetAmbianceVolumeForMusicState();
}

float GetSFXVolume() {
    // Clamped on reading as well, so a stored number outside the range can't reach the mixer.
    return Clamp01(Device::Prefs().GetFloat(PrefKeySFXVolume, 1));
}

void SetSFXVolume(float volume) {
    SaveVolume(PrefKeySFXVolume, volume);
    ApplyEffectsVolume();
}

float GetMusicVolume() {
    return Clamp01(Device::Prefs().GetFloat(PrefKeyMusicVolume, DefaultMusicVolume));
}

void SetMusicVolume(float volume) {
    SaveVolume(PrefKeyMusicVolume, volume);
    ApplyMusicVolume();
}

Event<>& SettingsChanged() {
    return ProcessState<Volumes>().settingsChanged;
}

void RegisterMixer(std::shared_ptr<AudioMixer> mixer) {
    ProcessState<Volumes>().mixer = std::move(mixer);
}

void RegisterAmbianceVolumes(float volumeWithMusic, float volumeWithoutMusic) {
    auto& volumes = ProcessState<Volumes>();
    volumes.ambianceWithMusic = volumeWithMusic;
    volumes.ambianceWithoutMusic = volumeWithoutMusic;
}

void SetMasterVolume(float volume) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->SetMasterVolume(volume);
}

void SetMixerVolume(std::string_view paramName, float normalizedVolume) {
    constexpr float Inaudible = 0.0001f;
    // The logarithm of 0 is minus infinity, so volumes up to 0.0001, which is -80 dB, get the
    // mixer's silent level instead. Above that, 1 gives 0 dB and 0.5 about -6 dB.
    const bool silent = normalizedVolume <= Inaudible;
    SetMixerFloat(paramName, silent ? AudioMixer::SilentDecibels : 20 * std::log10(normalizedVolume));
}

void SetMixerFloat(std::string_view paramName, float decibels) {
    if (const auto& mixer = ProcessState<Volumes>().mixer) mixer->SetFloat(paramName, decibels);
}

void SetAmbianceVolumeForMusicState() {
    const auto& volumes = ProcessState<Volumes>();
    // With the default levels, music on gives 0.3, or about -10.5 dB, and music off gives 0 dB.
    SetMixerVolume(AudioMixParamID::VOL_AmbianceMusicOn,
                   IsMusicEnabled() ? volumes.ambianceWithMusic : volumes.ambianceWithoutMusic);
}

void InitializeMixerVolumes() {
    ApplyEffectsVolume();
    ApplyMusicVolume();
    SetAmbianceVolumeForMusicState();
}

} // namespace tendrio::AudioManager
