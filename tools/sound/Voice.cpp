/*
 * Synthesises a note one channel at a time, with a fresh Voice for either side. RenderNote calls
 * Control before the first sample and again at the start of each block of ControlFrames; it sets
 * pitch steps, gains, filter tuning and a level slope, which Next then uses to make single
 * samples. In Next the source, oscillators or noise, passes through breath, formants, filter,
 * level and drive in that order. Phases, filter state and level carry over between blocks, which
 * keeps the joins smooth.
 */
#include "tools/sound/Voice.h"

#include <map>
#include <stdexcept>

namespace tendrio::synth {
namespace {

/// Pitch, filters and envelopes move once in this many frames; levels glide in between.
constexpr size_t ControlFrames = 16;
constexpr float ControlSeconds = static_cast<float>(ControlFrames) / SampleRate;
// In turns per frame, like the oscillator steps it is compared with; partials from here up are
// muted before they can alias.
constexpr float HighestStep = 17000.0f / SampleRate;

/// Formants in Hz, those of a very small throat.
using Formants = std::array<float, 3>;
const std::map<char, Formants> Vowels{{'a', {1050, 1650, 3400}}, {'e', {650, 2550, 3500}}, {'i', {400, 3100, 3900}},
                                      {'o', {620, 1080, 3300}},  {'u', {420, 900, 3100}},  {'m', {300, 600, 2400}}};
constexpr Formants FormantGains{1, 0.7f, 0.3f};
constexpr float FormantResonance = 5;

/// The sine of a phase in turns, by a polynomial that is exact to about -100 dB.
float Sine(float turns) {
    const float centred = turns - std::floor(turns + 0.5f);
    // Folds the phase into a quarter turn either side of zero, where the polynomial holds: 0.4
    // turns becomes 0.1, which has the same sine.
    const float x = 2 * Pi * std::copysign(0.25f - std::abs(0.25f - std::abs(centred)), centred);
    const float square = x * x;
    return x * (0.9999966f + square * (-0.16664824f + square * (0.00830629f - square * 0.00018363f)));
}

/// A sawtooth whose jump is rounded over one frame to either side, which keeps aliasing low.
float Saw(float phase, float step) {
    // Both corrections are zero further than one step from the jump. At phase 0 this one is -1,
    // whose square lifts the result from -1 to 0, the middle of the jump. The step must be above
    // zero.
    const float sinceJump = std::min(phase / step, 1.0f) - 1;
    const float untilJump = std::min((1 - phase) / step, 1.0f) - 1;
    return 2 * phase - 1 + sinceJump * sinceJump - untilJump * untilJump;
}

// The attack follows a squared sine, so it is at 0.5 halfway through; the level then falls from 1
// towards the sustain. Without sustain the note dies by its decay alone and the length has no
// effect.
float EnvelopeAt(const Envelope& envelope, float time, float length) {
    const float rise = Sine(std::min(time / envelope.attack, 1.0f) / 4);
    const float fall = Faded(std::max(time - envelope.attack, 0.0f), envelope.decay);
    const float release = envelope.sustain > 0 ? Faded(std::max(time - length, 0.0f), envelope.release) : 1;
    return rise * rise * std::lerp(envelope.sustain, 1.0f, fall) * release;
}

float RingTime(const Envelope& envelope, float length) {
    return envelope.sustain > 0 ? length + envelope.release : envelope.attack + envelope.decay;
}

/// One channel of one note.
class Voice {
public:
    Voice(const Instrument& instrument, float pitch, float length, uint32_t seed)
        : _instrument(instrument),
          _pitch(pitch),
          _length(length),
          _noise(seed),
          _oscillators(instrument.partials.size()) {
        // Checked up front so that the lookups in ShapeMouth cannot fail in the middle of a note.
        if (!std::ranges::all_of(instrument.vowels, [](char vowel) { return Vowels.contains(vowel); })) {
            throw std::runtime_error("expected vowels from \"aeioum\", not \"" + instrument.vowels + "\"");
        }
    }

    void Control(float time) {
        const float vibrato = _instrument.vibrato.depth * Sine(_instrument.vibrato.rate * time);
        // Pitch counts semitones with 69 at 440 Hz, so 81 gives 880 Hz; dividing by the sample
        // rate makes it turns per frame.
        _step = 440.0f / SampleRate * std::exp2((_pitch + _instrument.bend.At(time) + vibrato - 69) / 12);
        // The index is in radians, while Sine takes turns.
        _modulation = _instrument.fm.index * Faded(time, _instrument.fm.decay) / (2 * Pi);
        for (size_t i = 0; i < _oscillators.size(); ++i) {
            const Partial& partial = _instrument.partials[i];
            const float step = _step * partial.ratio;
            const float fade = partial.decay > 0 ? Faded(time, partial.decay) : 1;
            _oscillators[i].step = step;
            // A muted partial keeps its step and goes on turning, so it returns in phase if a bend
            // brings it back below the limit.
            _oscillators[i].gain = step < HighestStep ? partial.gain * fade : 0;
        }
        if (_instrument.filter) _filter.Tune(_instrument.filter->cutoff.At(time), _instrument.filter->resonance);
        if (!_instrument.vowels.empty()) ShapeMouth(std::min(time / _length, 1.0f));

        // The quarter turn starts the tremolo at its crest: the dip is zero at first and reaches
        // the full depth half a cycle later.
        const float dip = _instrument.tremolo.depth * (1 - Sine(_instrument.tremolo.rate * time + 0.25f)) / 2;
        // Aims at the level one block ahead, which Next reaches on the block's last sample. The
        // slope starts from the actual level, so rounding errors do not build up.
        const float level = EnvelopeAt(_instrument.envelope, time + ControlSeconds, _length) * (1 - dip);
        _levelSlope = (level - _level) / ControlFrames;
    }

    float Next() {
        float sample = _instrument.wave == Waveform::Noise ? _noise.Next() : Oscillate();
        if (_instrument.breath > 0) sample += _instrument.breath * _noise.Next();
        if (!_instrument.vowels.empty()) sample = Speak(sample);
        if (_instrument.filter) sample = _filter.Process(sample, _instrument.filter->kind);
        _level += _levelSlope;
        sample *= _level;
        // Drive comes after the level, so loud passages saturate more than the fading tail; tanh
        // keeps the result within -1 and 1.
        return _instrument.drive > 0 ? std::tanh(sample * _instrument.drive) : sample;
    }

private:
    struct Oscillator {
        float phase = 0;
        float step = 0;
        float gain = 0;
    };

    static void Turn(float& phase, float step) {
        phase += step;
        phase -= std::floor(phase);
    }

    float Oscillate() {
        // One modulator, running at a ratio of the note's pitch, shifts all partials alike.
        const float shift = _modulation * Sine(_modulatorPhase);
        Turn(_modulatorPhase, _step * _instrument.fm.ratio);
        float sum = 0;
        for (Oscillator& oscillator : _oscillators) {
            sum += oscillator.gain * Wave(oscillator, shift);
            Turn(oscillator.phase, oscillator.step);
        }
        return sum;
    }

    float Wave(const Oscillator& oscillator, float shift) const {
        const float phase = oscillator.phase;
        switch (_instrument.wave) {
            case Waveform::Triangle: return 4 * std::abs(phase - 0.5f) - 1;
            case Waveform::Saw: return Saw(phase, oscillator.step);
            case Waveform::Square:
                // Two saws half a turn apart cancel each other's ramps and leave a square: at
                // phase 0.2 it is -0.6 - 0.4 = -1, at 0.7 it is +1.
                return Saw(phase, oscillator.step) - Saw(phase + (phase < 0.5f ? 0.5f : -0.5f), oscillator.step);
            // The sine alone takes the modulation shift; the other shapes ignore it.
            default: return Sine(phase + shift);
        }
    }

    void ShapeMouth(float progress) {
        const std::string& vowels = _instrument.vowels;
        // With "aei" at progress 0.75 the place is 1.5, halfway from 'e' to 'i', so the first
        // formant is 525 Hz. At progress 1 the index is the last vowel, and the clamp below keeps
        // its neighbour in range.
        const float place = progress * static_cast<float>(vowels.size() - 1);
        const auto index = static_cast<size_t>(place);
        const Formants& from = Vowels.at(vowels[index]);
        const Formants& to = Vowels.at(vowels[std::min(index + 1, vowels.size() - 1)]);
        for (size_t i = 0; i < _mouth.size(); ++i) {
            _mouth[i].Tune(std::lerp(from[i], to[i], place - static_cast<float>(index)), FormantResonance);
        }
    }

    float Speak(float buzz) {
        float sum = 0;
        for (size_t i = 0; i < _mouth.size(); ++i)
            sum += FormantGains[i] * _mouth[i].Process(buzz, FilterKind::BandPass);
        return sum;
    }

    // Held by reference, so the instrument must outlive the voice.
    const Instrument& _instrument;
    float _pitch;
    float _length;
    Noise _noise;
    std::vector<Oscillator> _oscillators;
    Resonator _filter;
    std::array<Resonator, 3> _mouth;
    float _step = 0;
    float _modulatorPhase = 0;
    float _modulation = 0;
    float _level = 0;
    float _levelSlope = 0;
};

} // namespace

Signal RenderNote(const Instrument& instrument, float pitch, float length, uint32_t seed) {
    constexpr float CentsPerSemitone = 100;
    Signal note(FramesIn(RingTime(instrument.envelope, length)));
    for (int channel = 0; channel < Channels; ++channel) {
        // Splits the detune evenly about the pitch: 10 cents puts the channels 0.05 semitones
        // below and above.
        const float offset = (static_cast<float>(channel) - 0.5f) * instrument.detune / CentsPerSemitone;
        // The seeds differ so that the two sides do not share the same noise.
        Voice voice(instrument, pitch + offset, length, seed + channel);
        for (size_t i = 0; i < note.size(); ++i) {
            if (i % ControlFrames == 0) voice.Control(static_cast<float>(i) / SampleRate);
            note[i][channel] = voice.Next();
        }
    }
    return note;
}

} // namespace tendrio::synth
