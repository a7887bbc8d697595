/*
 * Holds the settings for one clip voice and a list of one-shot voices, and pushes them to all of
 * these whenever one changes. The stored settings stay as they were set; placement in space and a
 * one-shot's scale go into copies made for the voices. The engine keeps its own hold on each
 * voice, so letting go of one here does not cut off its fade.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioEngine.h"
#include "platform/base/Math.h"
#include "platform/scene/Transform.h"

namespace tendrio {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again lets it play on.
    if (clip != _clip) StopClip();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    Change(_settings.volume, Clamp01(volume));
}

float AudioSource::Time() const {
    return HasClipVoice() ? _voice->Time() : _startTime;
}

void AudioSource::SetTime(float seconds) {
    if (HasClipVoice()) {
        _voice->SetTime(seconds);
    } else {
        _startTime = seconds;
    }
}

void AudioSource::Play() {
    if (!_clip || !IsActiveAndEnabled()) return;
    StopClip();
    // The start time is used up here, so the next Play begins at 0 unless SetTime is called again
    // after this voice has ended.
    _voice = AudioEngine::Instance().Play(_clip, ClipSettings(), std::exchange(_startTime, 0));
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) return;
    // Ended shots are cleared out here, or the list would grow with every call.
    std::erase_if(_oneShots, [](const OneShot& shot) { return shot.voice->HasEnded(); });
    _oneShots.push_back({AudioEngine::Instance().Play(std::move(clip), OneShotSettings(volumeScale)), volumeScale});
}

void AudioSource::Stop() {
    StopClip();
    for (const OneShot& shot : _oneShots) shot.voice->Stop();
    _oneShots.clear();
}

void AudioSource::SetPaused(bool paused) {
    // The pause belongs to the voices, not to the source: whatever starts later plays at once.
    if (_voice) _voice->SetPaused(paused);
    for (const OneShot& shot : _oneShots) shot.voice->SetPaused(paused);
}

bool AudioSource::IsPlaying() const {
    return (_voice && _voice->IsPlaying()) ||
           std::ranges::any_of(_oneShots, [](const OneShot& shot) { return shot.voice->IsPlaying(); });
}

void AudioSource::OnLateFrame() {
    // Only a placed sound changes with movement; for the others Change has already passed
    // everything on.
    if (_spatial.blend > 0) Reconfigure();
}

void AudioSource::Reconfigure() {
    if (_voice) _voice->Configure(ClipSettings());
    for (const OneShot& shot : _oneShots) shot.voice->Configure(OneShotSettings(shot.volumeScale));
}

void AudioSource::StopClip() {
    if (const auto voice = std::exchange(_voice, nullptr)) voice->Stop();
}

VoiceSettings AudioSource::ClipSettings() const {
    return _spatial.blend > 0 ? _spatial.Place(_settings, GetTransform().Position()) : _settings;
}

VoiceSettings AudioSource::OneShotSettings(float volumeScale) const {
    VoiceSettings settings = ClipSettings();
    // A scale above 1 can lift the volume past 1; the voice sets its own upper bound.
    settings.volume *= volumeScale;
    // A looping shot would never end by itself, and it would also lose its priority setting, as
    // loops count as 0.
    settings.loop = false;
    return settings;
}

} // namespace tendrio
