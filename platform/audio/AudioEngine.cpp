/*
 * Keeps the list of voices and sums them block by block, on one clock that mixing moves on, or the
 * frame loop when there is no device. The engine's mutex guards the list; it is taken before a
 * voice's own, and that one before a mixer's. Taking them in another order could deadlock the two
 * threads. Voices enter the list in Play, which is also where spent ones leave it.
 */
#include "platform/audio/AudioEngine.h"

#include <algorithm>

#include "platform/async/Time.h"
#include "platform/base/Math.h"
#include "platform/base/ProcessState.h"
#include "platform/scene/Application.h"

namespace tendrio {

AudioEngine::AudioEngine() {
    _frameEnd = Application::Get().On(FramePhase::End).SubscribeScoped([this] {
        if (!_hasDevice) Skip(Time::UnscaledDeltaTime());
    });
}

AudioEngine& AudioEngine::Instance() {
    return ProcessState<AudioEngine>();
}

std::shared_ptr<AudioVoice> AudioEngine::Play(std::shared_ptr<const AudioClip> clip, VoiceSettings settings,
                                              float startTime) {
    auto voice = std::make_shared<AudioVoice>(std::move(clip), std::move(settings), startTime);
    const std::scoped_lock lock(_mutex);
    MakeRoom();
    _voices.push_back(voice);
    return voice;
}

void AudioEngine::Mix(std::span<StereoFrame> output) {
    std::ranges::fill(output, StereoFrame{});
    while (!output.empty()) {
        const std::span block = output.first(std::min(output.size(), BlockFrames));
        output = output.subspan(block.size());

        // Locked anew for each block, so that Play can get in between two blocks of a long output.
        const std::scoped_lock lock(_mutex);
        _clock += static_cast<double>(block.size()) / SampleRate;
        for (const auto& voice : _voices) voice->MixInto(block, _clock, _listenerVolume);
        Limit(block);
    }
}

void AudioEngine::Skip(double seconds) {
    const std::scoped_lock lock(_mutex);
    _clock += seconds;
    for (const auto& voice : _voices) voice->Skip(seconds);
}

void AudioEngine::SetListenerVolume(float volume) {
    _listenerVolume = Clamp01(volume);
}

// Spent voices are dropped here, not while mixing, so that the audio thread never frees a clip.
void AudioEngine::MakeRoom() {
    std::erase_if(_voices, [](const auto& voice) { return voice->IsSpent(); });
    if (_voices.size() < MaxVoices) return;
    // Among equals this finds the first, which is the oldest voice, as new ones join at the back.
    const auto victim = std::ranges::max_element(_voices, {}, [](const auto& voice) { return voice->Priority(); });
    (*victim)->Stop();
    _voices.erase(victim);
}

void AudioEngine::Limit(std::span<StereoFrame> block) {
    constexpr float RecoverySeconds = 0.15f;
    for (StereoFrame& frame : block) {
        const float peak = std::max(std::abs(frame.left), std::abs(frame.right));
        // The gain drops at once but climbs back by only 1/6615 a frame. A peak of 2 halves it,
        // and the way back to 1 then takes about 3300 frames, or 75 ms.
        _limiterGain = std::min(_limiterGain + 1 / (RecoverySeconds * SampleRate), 1 / std::max(peak, 1.0f));
        frame = {frame.left * _limiterGain, frame.right * _limiterGain};
    }
}

} // namespace tendrio
