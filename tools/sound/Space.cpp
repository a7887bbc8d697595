/*
 * Gives dry signals an acoustic space in two independent ways. AddEcho works in place, feeding
 * either channel from the other's past; Reverberate passes frames through a Cave, which
 * high-passes their mono sum, smears it in diffusers and circulates it through delay lines that
 * mix into one another. Both lengthen the signal before processing, so the tail has frames to ring
 * in.
 */
#include "tools/sound/Space.h"

#include <numeric>

namespace tendrio::synth {
namespace {

class DelayLine {
public:
    explicit DelayLine(size_t frames) : _samples(frames) {}

    float Seconds() const { return static_cast<float>(_samples.size()) / SampleRate; }
    // Reads the slot that the next Push overwrites, so a caller must read before pushing.
    float Oldest() const { return _samples[_next]; }

    void Push(float sample) {
        _samples[_next] = sample;
        if (++_next == _samples.size()) _next = 0;
    }

    /// An all-pass step: smears a click into a patter without colouring it.
    float Diffuse(float input) {
        constexpr float Amount = 0.6f;
        const float delayed = Oldest();
        // The same amount with opposite signs here and in the return keeps the energy: a lone 1
        // comes out as -0.6, then 0.64, 0.384 and so on, whose squares sum to 1.
        const float stored = input + Amount * delayed;
        Push(stored);
        return delayed - Amount * stored;
    }

private:
    std::vector<float> _samples;
    size_t _next = 0;
};

/// Eight delay lines of unrelated lengths that feed each other through a lossless reflection.
class Cave {
public:
    explicit Cave(float decay) {
        constexpr float LowestHertz = 220;
        // The gain is the fade over the line's own travel time, so short and long lines die away
        // at the same rate per second.
        for (size_t i = 0; i < Paths; ++i) _gains[i] = Faded(_paths[i].Seconds(), decay);
        // A longer decay brings the gain nearer 1 and lets more sound pile up, so less is let in;
        // a middle line stands for them all.
        _inputGain = std::sqrt(1 - _gains[Paths / 2] * _gains[Paths / 2]);
        _rumbleFilter.Tune(LowestHertz, 0.7f);
    }

    Frame Process(Frame dry) {
        constexpr float Brightness = 0.7f;
        float input = _rumbleFilter.Process((dry[0] + dry[1]) / 2, FilterKind::HighPass) * _inputGain;
        for (DelayLine& diffuser : _diffusers) input = diffuser.Diffuse(input);

        Frame wet{};
        for (size_t i = 0; i < Paths; ++i) {
            _returns[i] += Brightness * (_paths[i].Oldest() * _gains[i] - _returns[i]);
            // Even paths go left and odd ones right, with the sign flipping from pair to pair.
            wet[i % Channels] += (i / Channels % 2 == 0 ? 0.5f : -0.5f) * _returns[i];
        }
        // Subtracting twice the mean keeps the energy: eight returns of 1 give 2 here and go back
        // as -1. All returns must be read before the first Push.
        const float reflection = std::reduce(_returns.begin(), _returns.end()) * 2 / Paths;
        for (size_t i = 0; i < Paths; ++i) _paths[i].Push(input + _returns[(i + 1) % Paths] - reflection);
        return wet;
    }

private:
    static constexpr size_t Paths = 8;

    std::array<DelayLine, 4> _diffusers{DelayLine(142), DelayLine(107), DelayLine(379), DelayLine(277)};
    std::array<DelayLine, Paths> _paths{DelayLine(1087), DelayLine(1283), DelayLine(1511), DelayLine(1801),
                                        DelayLine(2099), DelayLine(2447), DelayLine(2851), DelayLine(3319)};
    std::array<float, Paths> _gains{};
    std::array<float, Paths> _returns{};
    float _inputGain = 1;
    Resonator _rumbleFilter;
};

} // namespace

void AddEcho(Signal& signal, const Echo& echo) {
    constexpr float Inaudible = 0.001f;
    constexpr float Brightness = 0.4f;
    const size_t delay = FramesIn(echo.delay);
    // Counts the repeats until the level drops below a thousandth: feedback 0.5 gives 9.97, hence
    // 10. Feedback must stay below 1, where the logarithm reaches zero.
    const auto repeats = static_cast<size_t>(std::ceil(std::log(Inaudible) / std::log(echo.feedback)));
    signal.resize(signal.size() + repeats * delay);

    Frame dulled{};
    for (size_t i = delay; i < signal.size(); ++i) {
        for (int channel = 0; channel < Channels; ++channel) {
            // The delayed frame already holds earlier echoes, so one pass yields the whole series,
            // crossing over and losing treble each time.
            dulled[channel] += Brightness * (signal[i - delay][1 - channel] - dulled[channel]);
            signal[i][channel] += echo.feedback * dulled[channel];
        }
    }
}

Signal Reverberate(const Signal& input, float decay) {
    Cave cave(decay);
    Signal wet = input;
    wet.resize(input.size() + FramesIn(decay));
    for (Frame& frame : wet) frame = cave.Process(frame);
    return wet;
}

} // namespace tendrio::synth
