#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "kit/audio/AudioConfig.h"
#include "kit/audio/MixState.h"
#include "platform/base/Event.h"
#include "platform/base/Vector.h"

namespace tendrio {
class AudioMixer;
class Transform;
} // namespace tendrio

/// The one door to sound for the game and its screens: effects by ID, mix states, the player's switches and volumes,
/// and playlist music. For the main thread. Nothing here throws, and without a SoundManager, a mixer or a music
/// manager the calls that need one do nothing. Volumes are linear, from 0 to 1.
namespace tendrio::AudioManager {

/// Before the first scene: makes sure that an AudioManagerBehaviour exists.
void Initialize();

// Effects. An ID that is empty or begins with "_" is a blank, which plays nothing.

inline constexpr int NoLoop = -1;

bool Validate(std::string_view soundID);
void Trigger(std::string_view soundID);
void Trigger(std::string_view soundID, Vector3 position);
/// Nothing without a target.
void Trigger(std::string_view soundID, Transform* followTarget);
void TriggerWithVolume(std::string_view soundID, float volume);
void TriggerWithPitch(std::string_view soundID, float pitch, float volume = 1);
/// Plays "<sequenceID>_07" for step 7, with the step held to 1..maxStep.
void TriggerStep(std::string_view sequenceID, int step, int maxStep, float volume = 1);
/// The key's first `initial` requests play; after them `skip` stay silent before each one that plays.
void TriggerThrottled(std::string_view soundID, std::string_view throttleKey, int initial, int skip);
void ResetThrottle(std::string_view throttleKey);

/// Answers an id for StopInstance, or NoLoop when nothing played. Whether the sound loops is up to its group.
int PlayLoop(std::string_view soundID);
int PlayLoop(std::string_view soundID, Transform* target);
/// An unknown id is ignored.
void StopInstance(int instanceId);
void Stop(std::string_view soundID);

void PauseAll();
void ResumeAll();

// Mix states. While one is locked, requests wait and the last of them wins.

inline constexpr float DefaultMixTransitionTime = 0.25f;

MixState CurrentMixState();
void SetMixState(MixState state);
void LockMixState(MixState state);
void UnlockMixState();
void PushMixState(MixState state);
void PopMixState();

/// The first transition of a pair counts.
void RegisterMixStateTransitions(std::vector<MixStateTransition> transitions, float defaultTransitionTime);
/// The last snapshot of a state counts.
void RegisterMixStateSnapshots(std::span<const MixStateSnapshot> snapshots);

// The player's settings, which are saved at once.

inline constexpr char PrefKeySound[] = "SoundEnabled";
inline constexpr char PrefKeyMusic[] = "MusicEnabled";
inline constexpr char PrefKeySFXVolume[] = "SFXVolume";
inline constexpr char PrefKeyMusicVolume[] = "MusicVolume";
inline constexpr float DefaultMusicVolume = 0.7f;

bool IsSoundEnabled();
void SetSoundEnabled(bool on);
bool IsMusicEnabled();
void SetMusicEnabled(bool on);
float GetSFXVolume();
void SetSFXVolume(float volume);
float GetMusicVolume();
void SetMusicVolume(float volume);
/// After any of them was set, for sounds that play through another mixer.
Event<>& SettingsChanged();

// The mixer.

/// The ambience steps back while music is on.
inline constexpr float DefaultAmbianceVolumeWithMusic = 0.3f;
inline constexpr float DefaultAmbianceVolumeWithoutMusic = 1;

void RegisterMixer(std::shared_ptr<AudioMixer> mixer);
void RegisterAmbianceVolumes(float volumeWithMusic, float volumeWithoutMusic);
/// Of the sound groups; it lasts until the settings are next applied.
void SetMasterVolume(float volume);
void SetMixerVolume(std::string_view paramName, float normalizedVolume);
void SetMixerFloat(std::string_view paramName, float decibels);
void SetAmbianceVolumeForMusicState();
/// Applies all of the player's settings.
void InitializeMixerVolumes();

// Playlist music, through CorvaneMusicManager.

void PlayMenuMusic();
void PlayGameMusic();
void PlayLevelMusic(int levelNumber);
void PlayEndGameMusic();
void StopAllMusicImmediate();

// Music on the playlist controller of this name.

using AudioConfig::MusicControllerName;

void TriggerMusic(std::string_view trackID);
void StopMusic(float fadeOut);

} // namespace tendrio::AudioManager
