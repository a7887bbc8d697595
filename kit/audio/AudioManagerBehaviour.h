#pragma once

#include <memory>
#include <vector>

#include "kit/audio/AudioManager.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"

namespace tendrio {

/// AudioManager's foothold among the objects: it hands over the mixer and pauses all sound while the app is away.
/// One is kept across scenes: the first, unless it lacks a mixer and a newcomer has one.
class AudioManagerBehaviour : public Component {
public:
    struct Settings {
        std::shared_ptr<AudioMixer> audioMixer;
        float ambianceVolumeWithMusic = AudioManager::DefaultAmbianceVolumeWithMusic;
        float ambianceVolumeWithoutMusic = AudioManager::DefaultAmbianceVolumeWithoutMusic;
        float defaultMixTransitionTime = AudioManager::DefaultMixTransitionTime;
        std::vector<MixStateTransition> mixStateTransitions;
        std::vector<MixStateSnapshot> mixStateSnapshots;
    };

    explicit AudioManagerBehaviour(Settings settings) : _settings(std::move(settings)) {}

protected:
    void OnCreate() override;
    void OnFocus(bool focused) override { SetAway(!focused); }
    void OnPause(bool paused) override { SetAway(paused); }

private:
    bool TakeOver();
    void Register() const;
    void SetAway(bool away);
    Task<> InitializeVolumesWhenReady();
    Task<> ResumeWhenReady(CancellationToken token);

    Settings _settings;
    CancellationSource _resuming;
};

} // namespace tendrio
