#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SpatialSettings.h"
#include "platform/scene/Component.h"

namespace tendrio {

/// Plays its clip, and any number of one-shots over it, from its object's place. A change of setting reaches all that
/// it is playing. It never starts by itself, plays nothing while disabled, and stops when it becomes so.
class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    /// Stops the clip that it replaces.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float Volume() const { return _settings.volume; }
    /// Held to 0..1.
    void SetVolume(float volume);
    float Pitch() const { return _settings.pitch; }
    void SetPitch(float pitch) { Change(_settings.pitch, pitch); }
    float Pan() const { return _settings.pan; }
    void SetPan(float pan) { Change(_settings.pan, pan); }
    bool Loop() const { return _settings.loop; }
    void SetLoop(bool loop) { Change(_settings.loop, loop); }
    int Priority() const { return _settings.priority; }
    void SetPriority(int priority) { Change(_settings.priority, priority); }
    const std::shared_ptr<AudioMixerGroup>& Output() const { return _settings.output; }
    void SetOutput(std::shared_ptr<AudioMixerGroup> group) { Change(_settings.output, std::move(group)); }
    const SpatialSettings& Spatial() const { return _spatial; }
    void SetSpatial(SpatialSettings spatial) { Change(_spatial, std::move(spatial)); }

    /// Seconds into the clip. Set while stopped, it is where the next Play begins.
    float Time() const;
    void SetTime(float seconds);

    /// Starts the clip over if it was playing.
    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    /// These three cover the one-shots too.
    void Stop();
    void SetPaused(bool paused);
    bool IsPlaying() const;

protected:
    void OnDisable() override { Stop(); }
    void OnLateFrame() override;

private:
    struct OneShot {
        std::shared_ptr<AudioVoice> voice;
        float volumeScale;
    };

    template <class T>
    void Change(T& setting, T value) {
        setting = std::move(value);
        Reconfigure();
    }
    void Reconfigure();
    void StopClip();
    bool HasClipVoice() const { return _voice && !_voice->HasEnded(); }
    VoiceSettings ClipSettings() const;
    VoiceSettings OneShotSettings(float volumeScale) const;

    std::shared_ptr<AudioClip> _clip;
    VoiceSettings _settings;
    SpatialSettings _spatial;
    float _startTime = 0;
    std::shared_ptr<AudioVoice> _voice;
    std::vector<OneShot> _oneShots;
};

} // namespace tendrio
