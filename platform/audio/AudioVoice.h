#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <span>

#include "platform/audio/AudioClip.h"

namespace tendrio {

class AudioMixerGroup;

struct VoiceSettings {
    static constexpr int NormalPriority = 128;

    float volume = 1;
    /// The speed of playback: 2 is an octave up.
    float pitch = 1;
    /// From -1, only left, to 1, only right.
    float pan = 0;
    bool loop = false;
    /// When voices run out, the one with the highest number goes first.
    int priority = NormalPriority;
    /// None plays straight to the output.
    std::shared_ptr<AudioMixerGroup> output;
};

/// One playing of a clip, from `AudioEngine::Play`. The main thread steers it while the audio thread mixes it.
/// Every change of level, stopping and pausing included, glides over one block of a few milliseconds, so none clicks.
class AudioVoice {
public:
    AudioVoice(std::shared_ptr<const AudioClip> clip, VoiceSettings settings, float startTime);

    void Configure(VoiceSettings settings);
    void SetPaused(bool paused);
    /// For good: a voice cannot be started again.
    void Stop();

    bool IsPlaying() const;
    /// Stopped or played out.
    bool HasEnded() const;
    /// Seconds into the clip.
    float Time() const;
    void SetTime(float seconds);

private:
    friend class AudioEngine;
    enum class State { Playing, Paused, Ended };
    static constexpr std::int64_t WindowFrames = 512;

    /// Adds the next block, which ends at `clock`.
    void MixInto(std::span<StereoFrame> block, double clock, float listenerVolume);
    /// Moves on as if mixed, without decoding.
    void Skip(double seconds);
    bool IsSpent() const;
    int Priority() const;

    StereoFrame TargetGain(double clock, float listenerVolume) const;
    void MoveBy(double frames);
    StereoFrame Interpolate();
    StereoFrame FrameAt(std::int64_t index);

    mutable std::mutex _mutex;
    const std::shared_ptr<const AudioClip> _clip;
    VoiceSettings _settings;
    State _state = State::Playing;
    double _position = 0;
    bool _heard = false;
    StereoFrame _gain;

    std::unique_ptr<ClipReader> _reader;
    std::array<StereoFrame, WindowFrames> _window;
    std::int64_t _windowStart = -1;
    /// The frames to either side of the position, kept so that the window only ever moves forward.
    std::int64_t _pairStart = -2;
    std::array<StereoFrame, 2> _pair;
};

} // namespace tendrio
