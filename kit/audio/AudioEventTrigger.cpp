/*
 * Answers each moment of the object's life with its own switch from the settings, and keeps the
 * loop's handle from the first frame until disabling.
 */
#include "kit/audio/AudioEventTrigger.h"

namespace tendrio {

void AudioEventTrigger::OnFirstFrame() {
    PlayIf(_settings.playOnStart);
    if (_settings.loopOnStart) _loopHandle = AudioManager::PlayLoop(_settings.soundID, &GetTransform());
}

void AudioEventTrigger::OnDisable() {
    PlayIf(_settings.playOnDisable);
    // The exchange leaves NoLoop behind, so disabling again stops nothing.
    if (_settings.stopOnDisable) AudioManager::StopInstance(std::exchange(_loopHandle, AudioManager::NoLoop));
}

void AudioEventTrigger::PlayIf(bool wanted) const {
    if (wanted) AudioManager::Trigger(_settings.soundID);
}

} // namespace tendrio
