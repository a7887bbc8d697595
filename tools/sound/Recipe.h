#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// What a file under content/sound/ describes; the README there explains each field to whoever writes one.
/// Times are in seconds, pitches in semitones (69 is A4) and gains are linear.
namespace tendrio::synth {

/// Straight lines between points, level before the first and after the last.
struct Curve {
    struct Point {
        float time = 0;
        float value = 0;
    };
    std::vector<Point> points;

    float At(float time) const;
};

enum class Waveform { Sine, Triangle, Saw, Square, Noise };
enum class FilterKind { LowPass, BandPass, HighPass };

struct Partial {
    float ratio = 1;
    float gain = 1;
    /// Time to fade by 60 dB on top of the envelope; 0 for never.
    float decay = 0;
};

struct Envelope {
    float attack = 0.003f;
    /// Time to get within 60 dB of the sustain level.
    float decay = 0.5f;
    /// At 0 the note is struck: it rings out whatever its length.
    float sustain = 0;
    float release = 0.1f;
};

struct Modulator {
    float ratio = 1;
    float index = 0;
    float decay = 1;
};

struct Wobble {
    float rate = 0;
    float depth = 0;
};

struct Filter {
    FilterKind kind = FilterKind::LowPass;
    Curve cutoff;
    float resonance = 0.7f;
};

struct Instrument {
    Waveform wave = Waveform::Sine;
    std::vector<Partial> partials{Partial{}};
    Envelope envelope;
    Modulator fm;
    Curve bend;
    Wobble vibrato;
    Wobble tremolo;
    /// Cents between the left and the right channel.
    float detune = 0;
    float breath = 0;
    float drive = 0;
    std::optional<Filter> filter;
    /// Letters from "aeioum" that the mouth moves through while a note is held.
    std::string vowels;
};

struct Note {
    float start = 0;
    float length = 0;
    float pitch = 0;
    float velocity = 1;
};

struct Echo {
    float delay = 0;
    float feedback = 0;
};

struct Track {
    Instrument instrument;
    std::vector<Note> notes;
    float gain = 1;
    float pan = 0;
    /// How far single notes stray from `pan`.
    float scatter = 0;
    float reverbSend = 1;
    Echo echo;
};

struct Room {
    float decay = 0.7f;
    float mix = 0.18f;
};

/// One file to write.
struct Sound {
    /// Below the output folder, with the extension that picks the format.
    std::filesystem::path file;
    std::vector<Track> tracks;
    Room room;
    float transpose = 0;
    /// The loudness to reach, in dB below full scale.
    float level = 0;
    std::optional<float> loopLength;
};

/// Throws a `std::runtime_error` that names the file, the sound and what was expected.
std::vector<Sound> ReadRecipes(const std::filesystem::path& recipes, const std::filesystem::path& instruments);

} // namespace tendrio::synth
