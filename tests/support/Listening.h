#pragma once

#include <algorithm>
#include <vector>

#include "platform/audio/AudioEngine.h"
#include "platform/base/Math.h"
#include "platform/scene/Resources.h"

/// Ears for tests. Listening moves the audio clock on and runs no frame.
namespace tendrio {

inline std::vector<StereoFrame> Listen(float seconds) {
    std::vector<StereoFrame> frames(RoundToInt(seconds * AudioEngine::SampleRate));
    AudioEngine::Instance().Mix(frames);
    return frames;
}

/// The output once the latest changes have glided in.
inline StereoFrame Settled() {
    return Listen(0.012f).back();
}

inline float PeakOf(std::span<const StereoFrame> frames) {
    float peak = 0;
    for (const auto [left, right] : frames) peak = std::max({peak, std::abs(left), std::abs(right)});
    return peak;
}

/// A clip of one unchanging sample, so that the output reads as the product of all gains.
inline std::shared_ptr<AudioClip> SteadyClip(float level, float seconds = 1) {
    constexpr int SampleRate = 1000;
    return AudioClip::Create("steady", std::vector(RoundToInt(seconds * SampleRate), level), 1, SampleRate);
}

inline void RegisterSteadyClip(std::string path, float level, float seconds = 1) {
    Resources::Register<AudioClip>(std::move(path), [=] { return SteadyClip(level, seconds); });
}

} // namespace tendrio
