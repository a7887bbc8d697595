#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/sound/Recipe.h"

/// Turns a written line such as "D5:1 F#5:.5 A5 r:2 | D4+A4:4@.6" into timed notes. Everything here is in beats.
namespace tendrio::synth {

/// What all tracks of a sound share.
struct Score {
    float secondsPerBeat = 1;
    /// A line of chords, whose tones a phrase picks by number.
    std::string chords;
    std::optional<float> loopBeats;
};

/// A line that starts at `from` and repeats up to `until`: by default to the end of a loop, and else not at all.
struct Phrase {
    std::string notes;
    float from = 0;
    std::optional<float> until;
    float transpose = 0;
};

/// Throws a `std::runtime_error` for a word that is no note and for a bar line that is off the beat.
std::vector<Note> Perform(const Phrase& phrase, const Score& score);

} // namespace tendrio::synth
