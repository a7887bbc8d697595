/*
 * Parses lines of notes and chords into steps measured in beats, then plays a phrase's line over
 * the chords to get notes in seconds. Both kinds of line share one parser, and tones stay text
 * until the phrase is performed, because a numbered tone has a pitch only once its beat picks a
 * chord. Bad input ends in an exception.
 */
#include "tools/sound/Notation.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace tendrio::synth {
namespace {

constexpr int Octave = 12;
// Absorbs rounded lengths: three notes of .333 end at .999, which still counts as 1.
constexpr float BeatTolerance = 0.01f;

/// One word of a line: the tones that sound together, none for a rest.
struct Step {
    std::vector<std::string> tones;
    float start = 0;
    float beats = 1;
    float velocity = 1;
};

struct Line {
    std::vector<Step> steps;
    float beats = 0;
};

/// Cuts `mark` and the number behind it off the end of a word.
std::optional<float> CutNumber(std::string& word, char mark) {
    const size_t at = word.find(mark);
    if (at == std::string::npos) return std::nullopt;
    char* end = nullptr;
    const float number = std::strtof(word.c_str() + at + 1, &end);
    // The number must reach the end of the word, and the negated test also refuses NaN.
    if (*end != '\0' || !(number > 0)) throw std::runtime_error("expected a positive number in \"" + word + "\"");
    word.erase(at);
    return number;
}

bool IsWhole(float number) {
    return std::abs(number - std::round(number)) < BeatTolerance;
}

Line ParseLine(const std::string& text) {
    Line line;
    float beats = 1;
    std::optional<float> barLength;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (word == "|") {
            // The first bar line sets the length that later ones must be a multiple of. After a
            // bar of 4 beats, one at 8 passes and one at 7.5 throws. A bar line before any note
            // gives 0 / 0 and throws too.
            barLength = barLength.value_or(line.beats);
            if (IsWhole(line.beats / *barLength)) continue;
            throw std::runtime_error("the bar that ends at beat " + std::to_string(line.beats) + " is uneven");
        }
        // "@" must be cut before ":", since in "D4:4@.6" the length is followed by the velocity.
        Step step{.start = line.beats, .velocity = CutNumber(word, '@').value_or(1)};
        // The length carries over to later words until one sets its own; velocity falls back to 1
        // each time.
        step.beats = beats = CutNumber(word, ':').value_or(beats);
        // A rest has no tones but still takes up its beats.
        std::istringstream tones(word == "r" ? "" : word);
        for (std::string tone; std::getline(tones, tone, '+');) step.tones.push_back(tone);
        line.steps.push_back(std::move(step));
        line.beats += beats;
    }
    return line;
}

float NamedPitch(const std::string& name) {
    // The position is the semitone above C, with gaps where the sharps lie. A is at 9, so A4 is (4
    // + 1) * 12 + 9 = 69.
    constexpr std::string_view Letters = "C D EF G A B";
    const size_t letter = Letters.find(name[0]);
    const bool sharp = name.size() == 3 && name[1] == '#';
    if (letter == std::string_view::npos || name.size() != (sharp ? 3 : 2) || !std::isdigit(name.back())) {
        throw std::runtime_error("expected a note such as F#4, not \"" + name + "\"");
    }
    return static_cast<float>((name.back() - '0' + 1) * Octave + static_cast<int>(letter) + sharp);
}

/// A number counts the chord's tones from 1, and each "'" behind it lifts the tone by an octave.
float ChordPitch(const std::string& tone, const Line& chords, float beat) {
    const size_t index = tone[0] - '1';
    // The chords repeat for as long as needed. The tolerance gives a note at beat 3.996 the chord
    // that starts at 4.
    const float beatInCycle = std::fmod(beat + BeatTolerance, chords.beats);
    for (const Step& chord : chords.steps) {
        if (beatInCycle >= chord.start + chord.beats) continue;
        // Tone 0 wraps to a huge index, so it ends here as well.
        if (index >= chord.tones.size()) break;
        return NamedPitch(chord.tones[index]) + static_cast<float>(Octave * (tone.size() - 1));
    }
    throw std::runtime_error("the chord at beat " + std::to_string(beat) + " has no tone " + tone);
}

} // namespace

std::vector<Note> Perform(const Phrase& phrase, const Score& score) {
    const Line line = ParseLine(phrase.notes);
    const Line chords = ParseLine(score.chords);
    if (line.steps.empty()) throw std::runtime_error("expected \"notes\"");
    const float until = phrase.until.value_or(score.loopBeats.value_or(phrase.from + line.beats));

    std::vector<Note> notes;
    // Ends because each step has a positive length, so a line with steps does too.
    for (float pass = phrase.from; pass < until; pass += line.beats) {
        for (const Step& step : line.steps) {
            const float beat = pass + step.start;
            // Drops a note that only rounding puts before the end: with `until` at 8, a half-beat
            // note at 7.996 is past the limit of 7.995. A note that starts in time keeps its full
            // length, even beyond the end.
            if (beat >= until - step.beats * BeatTolerance) break;
            for (const std::string& tone : step.tones) {
                const float pitch = std::isdigit(tone[0]) ? ChordPitch(tone, chords, beat) : NamedPitch(tone);
                notes.push_back({beat * score.secondsPerBeat, step.beats * score.secondsPerBeat,
                                 pitch + phrase.transpose, step.velocity});
            }
        }
    }
    return notes;
}

} // namespace tendrio::synth
