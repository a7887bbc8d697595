/*
 * Plays one clip at any pitch by moving a fractional position through its frames and blending the
 * two nearest. MixInto glides from the last block's gain to the new target, and stopping or
 * pausing merely makes that target zero. Public calls lock the voice's mutex; the private helpers
 * from TargetGain on expect it to be held already. Position is counted in the clip's own frames,
 * not in those of the output.
 */
#include "platform/audio/AudioVoice.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/Math.h"

namespace tendrio {
namespace {

StereoFrame Blend(StereoFrame from, StereoFrame to, float t) {
    return {LerpUnclamped(from.left, to.left, t), LerpUnclamped(from.right, to.right, t)};
}

bool IsSilent(StereoFrame gain) {
    return gain.left == 0 && gain.right == 0;
}

/// Unlike `Clamp` this also tames a value that is not a number.
float Bounded(float value, float low, float high) {
    // A value that is not a number becomes the low bound, so a bad volume is silence.
    return std::fmin(std::fmax(value, low), high);
}

} // namespace

AudioVoice::AudioVoice(std::shared_ptr<const AudioClip> clip, VoiceSettings settings, float startTime)
    : _clip(std::move(clip)) {
    // The settings go first, since a start at the very end wraps round or ends the voice depending
    // on the loop flag.
    Configure(std::move(settings));
    SetTime(startTime);
}

void AudioVoice::Configure(VoiceSettings settings) {
    constexpr float MaxVolume = 16;
    constexpr float MaxPitch = 16;
    settings.volume = Bounded(settings.volume, 0, MaxVolume);
    // Pitch is never negative, so playback only runs forward, apart from loops and SetTime.
    settings.pitch = Bounded(settings.pitch, 0, MaxPitch);
    settings.pan = Bounded(settings.pan, -1, 1);
    const std::scoped_lock lock(_mutex);
    _settings = std::move(settings);
}

void AudioVoice::SetPaused(bool paused) {
    const std::scoped_lock lock(_mutex);
    if (_state != State::Ended) _state = paused ? State::Paused : State::Playing;
}

void AudioVoice::Stop() {
    const std::scoped_lock lock(_mutex);
    _state = State::Ended;
}

bool AudioVoice::IsPlaying() const {
    const std::scoped_lock lock(_mutex);
    return _state == State::Playing;
}

bool AudioVoice::HasEnded() const {
    const std::scoped_lock lock(_mutex);
    return _state == State::Ended;
}

float AudioVoice::Time() const {
    const std::scoped_lock lock(_mutex);
    return static_cast<float>(_position / _clip->SampleRate());
}

void AudioVoice::SetTime(float seconds) {
    const std::scoped_lock lock(_mutex);
    _position = 0;
    // Going through MoveBy applies the usual rule at the end: 5 s into a clip of 3 s starts a loop
    // over and ends any other voice.
    MoveBy(static_cast<double>(Bounded(seconds, 0, _clip->Length())) * _clip->SampleRate());
}

void AudioVoice::MixInto(std::span<StereoFrame> block, double clock, float listenerVolume) {
    const std::scoped_lock lock(_mutex);
    const StereoFrame target = TargetGain(clock, listenerVolume);
    // A sound's own attack is left as it is.
    const StereoFrame from = std::exchange(_heard, true) ? _gain : target;
    _gain = target;

    // A clip at 22050 Hz and pitch 1 moves half a frame for each frame of output.
    const double step = static_cast<double>(_settings.pitch) * _clip->SampleRate() / AudioEngine::SampleRate;
    const auto frames = static_cast<float>(block.size());
    if (IsSilent(from) && IsSilent(target)) {
        // An inaudible voice still keeps time, but nothing is decoded for it.
        if (_state == State::Playing) MoveBy(step * frames);
        return;
    }
    for (std::size_t i = 0; i < block.size() && _position < static_cast<double>(_clip->Frames()); ++i) {
        // Counting from 1 makes the last frame land exactly on the target, where the next block
        // takes over.
        const StereoFrame gain = Blend(from, target, static_cast<float>(i + 1) / frames);
        const StereoFrame frame = Interpolate();
        block[i].left += frame.left * gain.left;
        block[i].right += frame.right * gain.right;
        MoveBy(step);
    }
}

void AudioVoice::Skip(double seconds) {
    const std::scoped_lock lock(_mutex);
    // With no gain left to fade out, an ended voice is spent at once.
    _gain = {};
    _heard = false;
    if (_state == State::Playing) MoveBy(seconds * _settings.pitch * _clip->SampleRate());
}

bool AudioVoice::IsSpent() const {
    const std::scoped_lock lock(_mutex);
    // A stopped voice stays in the engine until its fade-out has been mixed.
    return _state == State::Ended && IsSilent(_gain);
}

int AudioVoice::Priority() const {
    const std::scoped_lock lock(_mutex);
    return _settings.loop ? 0 : _settings.priority;
}

StereoFrame AudioVoice::TargetGain(double clock, float listenerVolume) const {
    if (_state != State::Playing) return {};
    const float gain = _settings.volume * listenerVolume * (_settings.output ? _settings.output->GainAt(clock) : 1);
    // Panning only turns down the far side: 0.5 gives half on the left and full on the right.
    return {gain * Clamp01(1 - _settings.pan), gain * Clamp01(1 + _settings.pan)};
}

void AudioVoice::MoveBy(double frames) {
    const auto length = static_cast<double>(_clip->Frames());
    _position += frames;
    if (_position < length) return;
    // The fraction survives the wrap, so loops do not drift: 100.75 in a clip of 100 frames
    // becomes 0.75.
    _position = _settings.loop ? std::fmod(_position, length) : length;
    if (!_settings.loop) _state = State::Ended;
}

StereoFrame AudioVoice::Interpolate() {
    const auto index = static_cast<std::int64_t>(_position);
    // At low pitch several output frames fall between the same two clip frames. Between 511 and
    // 512, which lie in different windows, looking them up each time would reload both windows for
    // every output frame.
    if (index != _pairStart) {
        const std::int64_t length = _clip->Frames();
        // The pair's start is -2 at first, as -1 would make frame 0 seem to follow a pair that was
        // never read.
        const bool follows = index == _pairStart + 1 || (_settings.loop && index == 0 && _pairStart == length - 1);
        _pair[0] = follows ? _pair[1] : FrameAt(index);
        // The last frame blends into the first when looping, and otherwise into the silence that a
        // reader gives past the end.
        _pair[1] = FrameAt(_settings.loop ? (index + 1) % length : index + 1);
        _pairStart = index;
    }
    return Blend(_pair[0], _pair[1], static_cast<float>(_position - static_cast<double>(index)));
}

StereoFrame AudioVoice::FrameAt(std::int64_t index) {
    // Windows start at multiples of 512, so steady playback reads on where the last read ended.
    // Frame 700 is at 188 in the window from 512.
    const std::int64_t start = index - index % WindowFrames;
    if (start != _windowStart) {
        // Opened on first need, so a voice that is never heard opens no reader.
        if (!_reader) _reader = _clip->OpenReader();
        _reader->Read(start, _window);
        _windowStart = start;
    }
    return _window[index - start];
}

} // namespace tendrio
