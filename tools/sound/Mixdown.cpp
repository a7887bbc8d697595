/*
 * Renders a sound's tracks to stereo frames and finishes them as one mix. Each track is added to
 * the mix and, scaled by its send, to the input of one shared reverb. The result is filtered, then
 * folded or trimmed, and levelled last, so that the level holds for what is written. Random
 * touches come from seeds derived from the file name, so a rebuild repeats them.
 */
#include "tools/sound/Mixdown.h"

#include <map>

#include "tools/sound/Space.h"
#include "tools/sound/Voice.h"

namespace tendrio::synth {
namespace {

constexpr float HighestPeak = -3;

// Spelled out because std::hash may differ between standard libraries. Overflow wraps; "ab" gives
// 97 * 31 + 98 = 3105.
uint32_t SeedOf(const std::string& text) {
    uint32_t seed = 0;
    for (const unsigned char letter : text) seed = seed * 31 + letter;
    return seed;
}

// Cosine and sine keep the summed power equal at every pan: 0 gives each side 0.71 of the gain, -1
// the left side alone. The clamp is needed because scatter can push a pan past the edge.
Frame PanGains(float pan, float gain) {
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * Pi / 4;
    return {gain * std::cos(angle), gain * std::sin(angle)};
}

Signal RenderTrack(const Track& track, float transpose, uint32_t seed) {
    constexpr float UnevenTouch = 0.1f;
    Noise chance(seed);
    std::map<std::pair<float, float>, Signal> takes;
    Signal signal;
    for (const Note& note : track.notes) {
        // A struck note sounds the same whatever its length, so its takes share the key length 0.
        // Vowels follow the length and rule that out.
        const bool struck = track.instrument.envelope.sustain == 0 && track.instrument.vowels.empty();
        Signal& take = takes[{note.pitch, struck ? 0 : note.length}];
        // The lookup has already added a new entry, so the first take gets seed + 2 and the second
        // seed + 4.
        const auto takeSeed = static_cast<uint32_t>(seed + takes.size() * Channels);
        if (take.empty()) take = RenderNote(track.instrument, note.pitch + transpose, note.length, takeSeed);
        const float gain = track.gain * note.velocity * (1 + UnevenTouch * chance.Next());
        MixInto(signal, take, FramesIn(note.start), PanGains(track.pan + track.scatter * chance.Next(), gain));
    }
    if (track.echo.feedback > 0) AddEcho(signal, track.echo);
    return signal;
}

void HighPass(Signal& signal, float hertz, float resonance) {
    for (int channel = 0; channel < Channels; ++channel) {
        // A filter carries state from frame to frame, so the channels cannot share one.
        Resonator filter;
        filter.Tune(hertz, resonance);
        for (Frame& frame : signal) frame[channel] = filter.Process(frame[channel], FilterKind::HighPass);
    }
}

float Magnitude(const Frame& frame) {
    return std::max(std::abs(frame[0]), std::abs(frame[1]));
}

// Needs at least one frame.
float Peak(const Signal& signal) {
    return Magnitude(std::ranges::max(signal, {}, Magnitude));
}

// With a length of 4, frames 0, 4 and 8 add up in frame 0. The length must not be 0.
Signal FoldIntoLoop(const Signal& signal, size_t length) {
    Signal loop(length);
    for (size_t i = 0; i < signal.size(); ++i) {
        for (int channel = 0; channel < Channels; ++channel) loop[i % length][channel] += signal[i][channel];
    }
    return loop;
}

void TrimTail(Signal& signal) {
    constexpr float TailDecibels = -48;
    constexpr float FadeSeconds = 0.04f;
    // The loudest frame is never below this floor, so trimming ends there at the latest; in
    // silence the floor is 0 and nothing is cut.
    const float floor = Peak(signal) * GainOf(TailDecibels);
    while (Magnitude(signal.back()) < floor) signal.pop_back();
    const size_t fade = std::min(FramesIn(FadeSeconds), signal.size() / 2);
    for (size_t i = 0; i < fade; ++i) {
        for (float& sample : signal[signal.size() - 1 - i]) sample *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

void Normalize(Signal& signal, const Sound& sound) {
    const Levels levels = Measure(signal, sound.loopLength.has_value());
    // At level -18, a loudness of -30 asks for +12 dB, but a peak of -10 allows only +7, so the
    // smaller wins.
    const float gain = GainOf(std::min(sound.level - levels.loudness, HighestPeak - levels.peak));
    for (Frame& frame : signal) {
        for (float& sample : frame) sample *= gain;
    }
}

/// The ear makes little of the bass and much of the treble.
std::vector<float> HeardPower(Signal body) {
    constexpr float BassHertz = 90;
    constexpr float TrebleHertz = 1500;
    constexpr float ExtraTreblePower = 1.5f;
    HighPass(body, BassHertz, 0.5f);
    Signal treble = body;
    HighPass(treble, TrebleHertz, 0.7f);
    const auto power = [](const Frame& frame) { return (frame[0] * frame[0] + frame[1] * frame[1]) / Channels; };
    std::vector<float> powers(body.size());
    for (size_t i = 0; i < body.size(); ++i) powers[i] = power(body[i]) + ExtraTreblePower * power(treble[i]);
    return powers;
}

} // namespace

Levels Measure(const Signal& signal, bool loops) {
    constexpr float MomentSeconds = 0.1f;
    const std::vector<float> powers = HeardPower(signal);
    const size_t window = loops ? signal.size() : FramesIn(MomentSeconds);
    double energy = 0;
    double most = 0;
    for (size_t i = 0; i < powers.size(); ++i) {
        // A running sum over the last `window` frames. For a loop the window is the whole signal,
        // so nothing is ever subtracted.
        energy += powers[i] - (i >= window ? powers[i - window] : 0);
        most = std::max(most, energy);
    }
    return {20 * std::log10(Peak(signal)), static_cast<float>(10 * std::log10(most / static_cast<double>(window)))};
}

Signal MixDown(const Sound& sound) {
    constexpr float SubsonicHertz = 28;
    Signal mix;
    Signal send;
    uint32_t seed = SeedOf(sound.file.generic_string());
    for (const Track& track : sound.tracks) {
        seed = seed * 69069 + 1;
        const Signal signal = RenderTrack(track, sound.transpose, seed);
        MixInto(mix, signal, 0, {1, 1});
        MixInto(send, signal, 0, {track.reverbSend, track.reverbSend});
    }
    MixInto(mix, Reverberate(send, sound.room.decay), 0, {sound.room.mix, sound.room.mix});
    // Must come before the fold: on a folded loop the filter would start from rest and break the
    // seam.
    HighPass(mix, SubsonicHertz, 0.7f);

    if (sound.loopLength) {
        mix = FoldIntoLoop(mix, FramesIn(*sound.loopLength));
    } else {
        TrimTail(mix);
    }
    Normalize(mix, sound);
    return mix;
}

} // namespace tendrio::synth
