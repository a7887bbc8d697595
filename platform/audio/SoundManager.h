#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SpatialSettings.h"
#include "platform/base/Strings.h"
#include "platform/scene/Transform.h"

namespace tendrio {

/// What one sound ID plays. Clips are resource paths, each loaded when it is first picked.
struct SoundGroup {
    std::string id;
    /// One is picked at random, never the same twice running.
    std::vector<std::string> clips;
    float volume = 1;
    /// Random spread of the pitch, either way.
    float pitchJitter = 0;
    bool loop = false;
    /// One more than this many at once replaces the oldest.
    int maxVoices = 4;
    std::shared_ptr<AudioMixerGroup> output;
};

struct SoundRequest {
    /// A fraction of the group's volume.
    float volume = 1;
    /// Replaces the group's own, jitter included.
    std::optional<float> pitch;
    /// Either makes it a placed sound. One that loses its target stays where that last was.
    std::optional<Vector3> position;
    Handle<Transform> target;
};

/// Plays sound groups by ID. The game has one, kept across scenes. Its master volume and mute cover the groups;
/// its pause covers the playlist controllers as well.
class SoundManager : public Component {
public:
    /// `placement` is how placed sounds fade and pan.
    explicit SoundManager(std::vector<SoundGroup> groups, SpatialSettings placement = {.blend = 1});

    /// The one that is enabled, which is ready to play; else null.
    static SoundManager* Instance();

    /// None when nothing started: for an unknown ID or a missing clip, with one warning, and for anything but a loop
    /// while paused.
    std::shared_ptr<AudioVoice> Play(std::string_view id, const SoundRequest& request = {});
    void Stop(std::string_view id);
    bool IsPlaying(std::string_view id) const;
    const SoundGroup* FindGroup(std::string_view id) const;

    float MasterVolume() const { return _masterVolume; }
    /// Held to 0..1.
    void SetMasterVolume(float volume);
    bool Muted() const { return _muted; }
    void SetMuted(bool muted);
    bool Paused() const { return _paused; }
    void SetPaused(bool paused);

protected:
    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;

private:
    struct Entry {
        SoundGroup group;
        int lastClip = -1;
    };
    struct Playing {
        const SoundGroup* group;
        SoundRequest request;
        std::shared_ptr<AudioVoice> voice;
    };

    std::shared_ptr<AudioClip> PickClip(Entry& entry);
    void MakeRoom(const SoundGroup& group);
    VoiceSettings SettingsOf(const Playing& playing) const;
    void Reconfigure();
    void WarnOnce(std::string message);

    StringMap<Entry> _entries;
    SpatialSettings _placement;
    /// Oldest first.
    std::vector<Playing> _playing;
    std::vector<std::string> _warnings;
    float _masterVolume = 1;
    bool _muted = false;
    bool _paused = false;
};

} // namespace tendrio
