/*
 * Reads recipes and an instrument library from JSON and turns them into sounds ready to render.
 * Each recipe is taken apart field by field: shared timing and chords come first, since every
 * track needs them to perform its notes, and the finished sound is then copied for each output
 * file. Whatever remains untaken is an error. Messages gain context on the way up, from the field
 * to the recipe and its file. The evaluation of curves is here too.
 */
#include "tools/sound/Recipe.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/sound/Notation.h"

namespace tendrio::synth {
namespace {

using Json = nlohmann::json;

constexpr float DefaultLevel = -18;
// Without a tempo a beat lasts one second; a tempo of 120 makes it 60 / 120 = 0.5 seconds.
constexpr float OneBeatASecond = 60;

const std::map<std::string, Waveform> Waveforms{{"sine", Waveform::Sine},
                                                {"triangle", Waveform::Triangle},
                                                {"saw", Waveform::Saw},
                                                {"square", Waveform::Square},
                                                {"noise", Waveform::Noise}};
const std::map<std::string, FilterKind> FilterKinds{
    {"lowpass", FilterKind::LowPass}, {"bandpass", FilterKind::BandPass}, {"highpass", FilterKind::HighPass}};

Json ReadJson(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) throw std::runtime_error(file.string() + ": cannot be read");
    try {
        return Json::parse(stream);
    } catch (const Json::exception& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

/// Takes the fields of an object one by one, so that a misspelt one is left over and can be reported.
class Fields {
public:
    // Works on its own copy, so taking fields leaves the caller's JSON as it was.
    explicit Fields(Json object) : _left(std::move(object)) {}

    // A missing field gives nullopt, while one of the wrong type throws with its name. The value
    // is converted before the field is erased, as the iterator is invalid afterwards.
    template <class T>
    std::optional<T> Take(const std::string& name) {
        const auto field = _left.find(name);
        if (field == _left.end()) return std::nullopt;
        try {
            T value = field->get<T>();
            _left.erase(field);
            return value;
        } catch (const Json::exception& error) {
            throw std::runtime_error("\"" + name + "\": " + error.what());
        }
    }

    // Leaves the default in `value` when the field is missing.
    template <class T>
    void Read(const std::string& name, T& value) {
        value = Take<T>(name).value_or(value);
    }

    /// A list of numbers, one for each of `values`.
    template <class... Floats>
    void ReadNumbers(const std::string& name, Floats&... values) {
        // All or nothing: an envelope needs its four numbers, and a missing list leaves every
        // default in place.
        const auto numbers = Take<std::vector<float>>(name);
        if (!numbers) return;
        if (numbers->size() != sizeof...(values)) {
            throw std::runtime_error("\"" + name + "\": expected " + std::to_string(sizeof...(values)) + " numbers");
        }
        auto number = numbers->begin();
        ((values = *number++), ...);
    }

    /// A list of times and values in turn, or a single value.
    Curve TakeCurve(const std::string& name) {
        // Even a single value must stand in a list: [440] holds 440 at all times, and [0, 200, 1,
        // 800] rises from 200 to 800 within a second. A missing field gives a curve without
        // points, which callers can test for.
        const auto numbers = Take<std::vector<float>>(name).value_or(std::vector<float>{});
        if (numbers.size() == 1) return {{{0, numbers[0]}}};
        if (numbers.size() % 2 != 0) throw std::runtime_error("\"" + name + "\": expected pairs of time and value");
        Curve curve;
        for (size_t i = 0; i < numbers.size(); i += 2) curve.points.push_back({numbers[i], numbers[i + 1]});
        return curve;
    }

    // Call it last, since a field that has not been taken yet counts as unknown.
    void ExpectNoMore() const {
        if (!_left.empty()) throw std::runtime_error("unknown field \"" + _left.begin().key() + "\"");
    }

private:
    Json _left;
};

// Takes the fields by reference, so that the caller can go on to take the track's own from what is
// left.
Instrument TakeInstrument(Fields& fields) {
    Instrument instrument;
    if (const auto wave = fields.Take<std::string>("wave")) {
        if (!Waveforms.contains(*wave)) throw std::runtime_error("unknown wave \"" + *wave + "\"");
        instrument.wave = Waveforms.at(*wave);
    }
    if (const auto partials = fields.Take<std::vector<std::array<float, 3>>>("partials")) {
        // A given list replaces the default partial instead of adding to it.
        instrument.partials.clear();
        for (const auto& [ratio, gain, decay] : *partials) instrument.partials.push_back({ratio, gain, decay});
    }
    Envelope& envelope = instrument.envelope;
    fields.ReadNumbers("envelope", envelope.attack, envelope.decay, envelope.sustain, envelope.release);
    fields.ReadNumbers("fm", instrument.fm.ratio, instrument.fm.index, instrument.fm.decay);
    fields.ReadNumbers("vibrato", instrument.vibrato.rate, instrument.vibrato.depth);
    fields.ReadNumbers("tremolo", instrument.tremolo.rate, instrument.tremolo.depth);
    instrument.bend = fields.TakeCurve("bend");
    fields.Read("detune", instrument.detune);
    fields.Read("breath", instrument.breath);
    fields.Read("drive", instrument.drive);
    fields.Read("vowels", instrument.vowels);
    // Tries all the kinds, so each named one is taken. If several are given, the last in the map's
    // alphabetical order wins, so "lowpass" beats the others.
    for (const auto& [name, kind] : FilterKinds) {
        Curve cutoff = fields.TakeCurve(name);
        if (!cutoff.points.empty()) instrument.filter = Filter{kind, std::move(cutoff)};
    }
    // Without a filter "resonance" stays behind and is reported as unknown.
    if (instrument.filter) fields.Read("resonance", instrument.filter->resonance);
    return instrument;
}

/// A track's own fields are laid over those of the instrument that it names.
Json WithInstrument(Json track, const Json& instruments) {
    if (!track.contains("instrument")) return track;
    const auto name = track["instrument"].get<std::string>();
    // The check must come before the lookup below, because indexing a const object with a missing
    // key is undefined.
    if (!instruments.contains(name)) throw std::runtime_error("unknown instrument \"" + name + "\"");
    // Removed so that it is not left over as an unknown field once the track has been read.
    track.erase("instrument");
    Json merged = instruments[name];
    // Lists are replaced as a whole, and a null in the track removes the instrument's field, which
    // brings back the default.
    merged.merge_patch(track);
    return merged;
}

/// A long line of notes may be written as a list of shorter ones.
std::string TakeLine(Fields& fields, const std::string& name) {
    std::string line;
    // Iterating over a plain JSON string yields that string once, so both ways of writing work.
    // The space keeps the last word of one piece apart from the first of the next.
    for (const Json& piece : fields.Take<Json>(name).value_or(Json::array())) line += piece.get<std::string>() + " ";
    return line;
}

Track ReadTrack(Fields fields, const Score& score) {
    Track track;
    track.instrument = TakeInstrument(fields);
    // Written in decibels and kept as a factor: 0 gives 1, and -6 gives about 0.5.
    track.gain = std::pow(10.0f, fields.Take<float>("gain").value_or(0) / 20);
    fields.Read("pan", track.pan);
    fields.Read("scatter", track.scatter);
    fields.Read("reverb", track.reverbSend);
    fields.ReadNumbers("echo", track.echo.delay, track.echo.feedback);
    // The delay is written in beats: 0.75 at a tempo of 120 becomes 0.375 seconds.
    track.echo.delay *= score.secondsPerBeat;

    Phrase phrase{.notes = TakeLine(fields, "notes")};
    fields.Read("from", phrase.from);
    fields.Read("transpose", phrase.transpose);
    phrase.until = fields.Take<float>("until");
    track.notes = Perform(phrase, score);
    fields.ExpectNoMore();
    return track;
}

/// One sound for each file that the recipe names.
std::vector<Sound> ReadRecipe(Fields fields, const Json& instruments) {
    Score score{.secondsPerBeat = OneBeatASecond / fields.Take<float>("tempo").value_or(OneBeatASecond),
                .chords = TakeLine(fields, "chords"),
                .loopBeats = fields.Take<float>("loop")};
    Sound sound{.level = fields.Take<float>("level").value_or(DefaultLevel)};
    // A loop of 16 beats at a tempo of 120 lasts 8 seconds.
    if (score.loopBeats) sound.loopLength = *score.loopBeats * score.secondsPerBeat;
    fields.ReadNumbers("room", sound.room.decay, sound.room.mix);
    for (const Json& track : fields.Take<Json>("tracks").value_or(Json::array())) {
        sound.tracks.push_back(ReadTrack(Fields(WithInstrument(track, instruments)), score));
    }

    std::vector<Sound> variants;
    const auto files = fields.Take<std::map<std::string, float>>("files");
    if (!files || sound.tracks.empty()) throw std::runtime_error("expected \"files\" and \"tracks\"");
    // The variants differ just in file and transposition; the tracks, with their notes already
    // performed, are copied.
    for (const auto& [file, transpose] : *files) {
        sound.file = file;
        sound.transpose = transpose;
        variants.push_back(sound);
    }
    fields.ExpectNoMore();
    return variants;
}

} // namespace

// The times must ascend for the binary search. With points (0, 200) and (1, 800), time 0.5 gives
// 500. Where two points share a time, the later one counts from that time on, which makes a jump
// possible. The division is never by zero, as `after` lies strictly later than `time` and `before`
// does not.
float Curve::At(float time) const {
    if (points.empty()) return 0;
    const auto after = std::ranges::upper_bound(points, time, {}, &Point::time);
    if (after == points.begin()) return points.front().value;
    if (after == points.end()) return points.back().value;
    const Point& before = *(after - 1);
    return std::lerp(before.value, after->value, (time - before.time) / (after->time - before.time));
}

std::vector<Sound> ReadRecipes(const std::filesystem::path& recipes, const std::filesystem::path& instruments) {
    const Json library = ReadJson(instruments);
    const Json file = ReadJson(recipes);
    std::vector<Sound> sounds;
    for (const auto& [name, recipe] : file.items()) {
        try {
            std::ranges::move(ReadRecipe(Fields(recipe), library), std::back_inserter(sounds));
        } catch (const std::exception& error) {
            // Catches JSON errors as well as those thrown here, so each one names the recipe it
            // came from.
            throw std::runtime_error(recipes.string() + ": " + name + ": " + error.what());
        }
    }
    return sounds;
}

} // namespace tendrio::synth
