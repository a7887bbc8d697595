/*
 * Settles which instance stays, hands its settings to AudioManager and asks for the first mix
 * state, in that order, because the state needs the registered snapshots to be heard. Volumes are
 * applied later, once a SoundManager exists. Focus and pause callbacks both end in SetAway, which
 * pauses at once but resumes only when the playlist controllers are ready.
 */
#include "kit/audio/AudioManagerBehaviour.h"

#include <algorithm>

#include "platform/async/Waits.h"
#include "platform/audio/PlaylistController.h"
#include "platform/audio/SoundManager.h"
#include "platform/base/ProcessState.h"
#include "platform/scene/Scenes.h"

namespace tendrio {

void AudioManager::Initialize() {
    if (Scenes::FindComponent<AudioManagerBehaviour>()) return;
    GameObject::Create("[AudioManager]").AddComponent<AudioManagerBehaviour>(AudioManagerBehaviour::Settings{});
}

void AudioManagerBehaviour::OnCreate() {
    if (!TakeOver()) {
        Owner().Destroy();
        return;
    }
    Owner().KeepAcrossScenes();
    Register();
    AudioManager::SetMixState(MixState::Video);
    InitializeVolumesWhenReady();
}

bool AudioManagerBehaviour::TakeOver() {
    auto& incumbent = ProcessState<Handle<AudioManagerBehaviour>>();
    if (incumbent && incumbent->ActiveInHierarchy()) {
        // A newcomer wins only by bringing a mixer that the incumbent lacks, so the bare instance
        // made by Initialize gives way to a configured one.
        if (incumbent->_settings.audioMixer || !_settings.audioMixer) return false;
        incumbent->Owner().Destroy();
    }
    incumbent = this;
    return true;
}

void AudioManagerBehaviour::Register() const {
    AudioManager::RegisterAmbianceVolumes(_settings.ambianceVolumeWithMusic, _settings.ambianceVolumeWithoutMusic);
    AudioManager::RegisterMixer(_settings.audioMixer);
    AudioManager::RegisterMixStateTransitions(_settings.mixStateTransitions, _settings.defaultMixTransitionTime);
    AudioManager::RegisterMixStateSnapshots(_settings.mixStateSnapshots);
}

void AudioManagerBehaviour::SetAway(bool away) {
    // Drops a resume that is still waiting; otherwise it could unpause the sound after the app has
    // left again.
    const CancellationToken token = _resuming.Restart(DestroyToken());
    if (away) {
        AudioManager::PauseAll();
    } else {
        ResumeWhenReady(token);
    }
}

Task<> AudioManagerBehaviour::InitializeVolumesWhenReady() {
    while (!SoundManager::Instance()) co_await NextFrame(DestroyToken());
    co_await NextFrame(DestroyToken());
    AudioManager::InitializeMixerVolumes();
}

// Without controllers the condition holds at once, and the sound resumes without waiting.
Task<> AudioManagerBehaviour::ResumeWhenReady(CancellationToken token) {
    while (!std::ranges::all_of(PlaylistController::All(), &PlaylistController::IsReady)) co_await NextFrame(token);
    AudioManager::ResumeAll();
}

} // namespace tendrio
