#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Event.h"
#include "platform/scene/Component.h"
#include "platform/video/VideoClip.h"

namespace tendrio {

class AudioClip;
class AudioSource;
class Texture;
class VideoDecoder;

/// Plays a clip into a texture, by game time. It never starts by itself and stops when disabled. It does its work and
/// raises its events in its frame step, never inside a call.
class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    /// The first picture is in the texture.
    Event<> Prepared;
    /// The clip's end was reached; a looping player then starts over.
    Event<> Finished;
    /// The player has stopped, for the reason given.
    Event<const std::string&> Failed;

    const std::shared_ptr<VideoClip>& Clip() const { return _clip; }
    /// Stops what is playing.
    void SetClip(std::shared_ptr<VideoClip> clip);
    /// An RGBA texture of any size; the picture is scaled to fill it.
    void SetTarget(std::shared_ptr<Texture> texture) { _target = std::move(texture); }
    /// Plays the clip's sound, from the next preparation on. Without one the player is silent.
    void SetAudioSource(Handle<AudioSource> source) { _audio = std::move(source); }
    bool Looping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }

    void Prepare();
    /// Prepares first if need be. It goes on from a pause, and starts over after the end.
    void Play();
    void Pause();
    /// Lets go of the file; the last picture stays in the texture.
    void Stop();

    bool IsPrepared() const { return _decoder != nullptr; }
    bool IsPlaying() const { return IsPrepared() && _playWanted; }
    /// Seconds into the clip.
    double Time() const { return _time; }

protected:
    void OnFrame() override;
    void OnDisable() override { Stop(); }

private:
    enum class Outcome { Nothing, Prepared, Finished };

    Outcome Open();
    Outcome Advance();
    void Restart();
    void ShowDuePicture();
    void SyncSound();
    bool IsAtEnd() const;

    std::shared_ptr<VideoClip> _clip;
    std::shared_ptr<Texture> _target;
    Handle<AudioSource> _audio;
    bool _looping = false;

    bool _prepareWanted = false;
    bool _playWanted = false;
    std::unique_ptr<VideoDecoder> _decoder;
    std::shared_ptr<AudioClip> _sound;
    double _time = 0;
    /// When the picture that waits in the decoder is due; none after the last.
    std::optional<double> _nextPictureTime;
};

} // namespace tendrio
