#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "tools/sound/Recipe.h"

/// Sampled sound and the small building blocks that work on it.
namespace tendrio::synth {

constexpr int SampleRate = 44100;
constexpr int Channels = 2;
constexpr float Pi = std::numbers::pi_v<float>;

using Frame = std::array<float, Channels>;
using Signal = std::vector<Frame>;

inline size_t FramesIn(float seconds) {
    return static_cast<size_t>(std::lround(static_cast<double>(seconds) * SampleRate));
}

inline float GainOf(float decibels) {
    return std::pow(10.0f, decibels / 20);
}

/// What is left after `time` of something that fades by 60 dB over `decay`.
inline float Faded(float time, float decay) {
    constexpr float SixtyDecibels = 6.9078f;
    return std::exp(-SixtyDecibels * time / decay);
}

/// Adds `source` to `target` from frame `offset` on, growing it to fit.
inline void MixInto(Signal& target, const Signal& source, size_t offset, Frame gain) {
    target.resize(std::max(target.size(), offset + source.size()));
    for (size_t i = 0; i < source.size(); ++i) {
        for (int channel = 0; channel < Channels; ++channel) {
            target[offset + i][channel] += source[i][channel] * gain[channel];
        }
    }
}

/// The same numbers in -1..1 on every machine, so that a build is repeatable.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed * 2654435761u | 1) {}

    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(static_cast<int32_t>(_state)) * 0x1p-31f;
    }

private:
    uint32_t _state;
};

/// A two-pole state-variable filter, which stays stable while its cutoff moves.
class Resonator {
public:
    void Tune(float hertz, float resonance) {
        _warp = std::tan(Pi * std::min(hertz / SampleRate, 0.45f));
        _damping = 1 / resonance;
        _scale = 1 / (1 + _warp * (_warp + _damping));
    }

    float Process(float input, FilterKind kind) {
        const float band = (_band + _warp * (input - _low)) * _scale;
        const float low = _low + _warp * band;
        _band = 2 * band - _band;
        _low = 2 * low - _low;
        if (kind == FilterKind::LowPass) return low;
        return kind == FilterKind::BandPass ? band * _damping : input - _damping * band - low;
    }

private:
    float _warp = 0;
    float _damping = 1;
    float _scale = 1;
    float _band = 0;
    float _low = 0;
};

} // namespace tendrio::synth
