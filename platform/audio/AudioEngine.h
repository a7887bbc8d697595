#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/AudioVoice.h"
#include "platform/base/Event.h"
#include "platform/base/Vector.h"

namespace tendrio {

/// Sums all voices into one stereo stream. Time passes for them only as that stream is pulled: by an `AudioDevice` on
/// its own thread, or by a test. Without a device the frame loop skips ahead instead, so sounds still end on time.
/// All but `Mix` is for the main thread.
class AudioEngine {
public:
    static constexpr int SampleRate = 44100;
    /// Levels change once a block.
    static constexpr std::size_t BlockFrames = 256;
    static constexpr std::size_t MaxVoices = 64;

    AudioEngine();
    static AudioEngine& Instance();

    /// The voice plays on whether or not the result is kept.
    std::shared_ptr<AudioVoice> Play(std::shared_ptr<const AudioClip> clip, VoiceSettings settings = {},
                                     float startTime = 0);

    /// Fills `output` with what comes next. A limiter holds it within full scale.
    void Mix(std::span<StereoFrame> output);
    /// Seconds mixed or skipped so far.
    double Clock() const { return _clock; }

    float ListenerVolume() const { return _listenerVolume; }
    void SetListenerVolume(float volume);

    /// Where placed sounds are heard from.
    Vector3 ListenerPosition() const { return _listenerPosition; }
    void SetListenerPosition(Vector3 position) { _listenerPosition = position; }

private:
    friend class AudioDevice;

    void Skip(double seconds);
    void MakeRoom();
    void Limit(std::span<StereoFrame> block);

    std::mutex _mutex;
    std::vector<std::shared_ptr<AudioVoice>> _voices;
    std::atomic<double> _clock = 0;
    std::atomic<float> _listenerVolume = 1;
    Vector3 _listenerPosition;
    float _limiterGain = 1;
    bool _hasDevice = false;
    Subscription _frameEnd;
};

} // namespace tendrio
