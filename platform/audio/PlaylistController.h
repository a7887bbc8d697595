#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioVoice.h"
#include "platform/scene/Component.h"

namespace tendrio {

/// Music that plays in order, round and round. Tracks are resource paths.
struct Playlist {
    std::string name;
    std::vector<std::string> tracks;
};

/// Plays one playlist at a time, at a volume that can fade. It goes by its object's name. Fades run in real time.
class PlaylistController : public Component {
public:
    struct Settings {
        /// The first is the present one until another is started.
        std::vector<Playlist> playlists;
        std::shared_ptr<AudioMixerGroup> output;
    };

    explicit PlaylistController(Settings settings) : _settings(std::move(settings)) {}

    /// The active ones.
    static std::vector<PlaylistController*> All();
    static PlaylistController* Find(std::string_view name);

    /// From its first frame on.
    bool IsReady() const { return _ready; }

    /// Both warn of an unknown name and leave the music as it is.
    void StartPlaylist(std::string_view name);
    /// A track of the present playlist, by the last part of its path.
    void PlayTrack(std::string_view name);
    void StopPlaylist();
    void SetPaused(bool paused);

    bool IsPlaying() const { return _voice && _voice->IsPlaying(); }
    /// Empty when stopped.
    std::string_view PlaylistName() const;
    std::string_view TrackName() const;

    float Volume() const { return _volume; }
    /// Both replace a running fade, whose `onDone` then never runs.
    void SetVolume(float volume);
    void FadeToVolume(float volume, float seconds, std::function<void()> onDone = {});

protected:
    void OnFirstFrame() override { _ready = true; }
    void OnFrame() override;
    void OnDisable() override { StopPlaylist(); }

private:
    struct Fade {
        float from;
        float to;
        float seconds;
        std::function<void()> onDone;
        float elapsed = 0;
    };

    std::span<const std::string> Tracks() const;
    void StartTrack(std::size_t index);
    void AdvanceFade();
    void ApplyVolume(float volume);
    VoiceSettings CurrentSettings() const;

    Settings _settings;
    std::size_t _playlist = 0;
    std::size_t _track = 0;
    std::shared_ptr<AudioVoice> _voice;
    std::optional<Fade> _fade;
    float _volume = 1;
    bool _ready = false;
    bool _paused = false;
};

} // namespace tendrio
