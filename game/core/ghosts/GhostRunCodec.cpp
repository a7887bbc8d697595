/*
 * Packs a run into a binary record carried as Base64 text, and unpacks it again. The record has no
 * field markers, so each Read must match its Write in order and width. Both sides keep the same
 * Totals, built from the steps as stored rather than the exact values, which stops rounding and
 * clamping errors from adding up. TryDecode checks version and count before the samples, and the
 * length after them.
 */
#include "game/core/ghosts/GhostRunCodec.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>

#include "game/core/ghosts/Base64.h"
#include "platform/base/Math.h"

namespace tendrio::game::GhostRunCodec {
namespace {

// Records of an earlier version keep the default difficulty of GhostRun.
constexpr std::uint8_t FirstVersionWithDifficulty = 2;
constexpr float TimeScale = 100;
constexpr float MillisecondsPerSecond = 1000;
constexpr std::uint8_t FlagAlive = 1;
constexpr std::uint8_t FlagAttached = 2;

// The type T sets how many bytes a value takes, so the casts and template arguments at the calls
// are part of the format.
class RecordWriter {
public:
    /// Hands the value back, for the caller's running total.
    template <class T>
    T Write(T value) {
        // Low byte first: a 16-bit 0x0102 is stored as 02 01. Negative values go out in two's
        // complement.
        for (std::size_t byte = 0; byte < sizeof(T); ++byte) _bytes += static_cast<char>(value >> 8 * byte);
        return value;
    }

    const std::string& Bytes() const { return _bytes; }

private:
    std::string _bytes;
};

/// Reads zeros past the end, so that the record is checked once, after the last read.
class RecordReader {
public:
    explicit RecordReader(std::string_view bytes) : _bytes(bytes) {}

    template <class T>
    T Read() {
        std::uint32_t value = 0;
        // The position moves on even past the end; EndedEarly relies on that.
        for (std::size_t byte = 0; byte < sizeof(T); ++byte, ++_position) {
            if (_position < _bytes.size())
                value |= std::uint32_t{static_cast<std::uint8_t>(_bytes[_position])} << 8 * byte;
        }
        // Narrowing restores the sign: 0xFFFF read as a 16-bit signed value is -1.
        return static_cast<T>(value);
    }

    // Ending exactly at the last byte is fine, and surplus bytes after the record are accepted.
    bool EndedEarly() const { return _position > _bytes.size(); }

private:
    std::string_view _bytes;
    std::size_t _position = 0;
};

/// The sums of the steps so far, which are the same for the writer and the reader.
struct Totals {
    int hundredths = 0;
    int y = 0;
    int score = 0;
};

std::int16_t Clamp16(double value) {
    // NaN and both infinities become -32768, since they have no meaningful integer value.
    return std::isfinite(value) ? SaturatingCast<std::int16_t>(value) : std::numeric_limits<std::int16_t>::min();
}

/// To a double, in which the difference of two rounded values is exact.
double Round(float value) {
    return std::rint(value);
}

void WriteHeader(RecordWriter& out, const GhostRun& run) {
    out.Write(Version);
    out.Write<std::int32_t>(run.seed);
    out.Write(static_cast<std::uint8_t>(run.mode));
    out.Write<std::int32_t>(run.score);
    out.Write(SaturatingCast<std::uint8_t>(std::max(run.sampleHz, 1)));
    out.Write(Clamp16(run.pickupsPerSet));
    // Stored in whole milliseconds, so 1.5 s becomes 1500 and the field can hold at most 32.767 s.
    out.Write(Clamp16(Round(run.shieldInvincibleSeconds * MillisecondsPerSecond)));
    out.Write(static_cast<std::uint8_t>(run.difficulty));
}

void ReadHeader(RecordReader& in, std::uint8_t version, GhostRun& run) {
    run.seed = in.Read<std::int32_t>();
    run.mode = static_cast<GameMode>(in.Read<std::uint8_t>());
    run.score = in.Read<std::int32_t>();
    run.sampleHz = in.Read<std::uint8_t>();
    run.pickupsPerSet = in.Read<std::int16_t>();
    run.shieldInvincibleSeconds = in.Read<std::int16_t>() / MillisecondsPerSecond;
    // Version 1 has no such byte; reading one would swallow half of the sample count and shift all
    // that follows.
    if (version >= FirstVersionWithDifficulty)
        run.difficulty = static_cast<GameplayDifficulty>(in.Read<std::uint8_t>());
}

void WriteSample(RecordWriter& out, const GhostSample& sample, Totals& totals) {
    // Times 0.104 and 0.208 round to 10 and 21 hundredths, giving steps of 10 and 11. A gap of 3 s
    // stores 255, and the missing 45 goes into the next step if there is room.
    totals.hundredths += out.Write(SaturatingCast<std::uint8_t>(Round(sample.t * TimeScale) - totals.hundredths));
    out.Write(Clamp16(Round(sample.x)));
    totals.y += out.Write(Clamp16(Round(sample.y) - totals.y));
    totals.score += out.Write(Clamp16(static_cast<double>(sample.score) - totals.score));
    out.Write<std::uint8_t>((sample.alive ? FlagAlive : 0) | (sample.attached ? FlagAttached : 0));
    if (!sample.attached) return;

    out.Write<std::int32_t>(sample.anchorId);
    out.Write(Clamp16(Round(sample.ax)));
    // Measured from the total, which already includes this sample's step, because that is the y
    // the reader will have. Using sample.y would carry its rounding or clamping error into the
    // anchor.
    out.Write(Clamp16(Round(sample.ay) - totals.y));
}

GhostSample ReadSample(RecordReader& in, Totals& totals) {
    GhostSample sample;
    // The step is unsigned, so decoded times never run backwards, though two may be equal.
    totals.hundredths += in.Read<std::uint8_t>();
    sample.x = in.Read<std::int16_t>();
    totals.y += in.Read<std::int16_t>();
    totals.score += in.Read<std::int16_t>();
    const auto flags = in.Read<std::uint8_t>();

    sample.t = static_cast<float>(totals.hundredths) / TimeScale;
    sample.y = static_cast<float>(totals.y);
    sample.score = totals.score;
    sample.alive = flags & FlagAlive;
    sample.attached = flags & FlagAttached;
    // The writer stops here too when unattached; the anchor fields stay zero.
    if (!sample.attached) return sample;

    sample.anchorId = in.Read<std::int32_t>();
    sample.ax = in.Read<std::int16_t>();
    sample.ay = static_cast<float>(totals.y + in.Read<std::int16_t>());
    return sample;
}

} // namespace

std::optional<std::string> Encode(const GhostRun& run) {
    if (run.samples.empty()) return std::nullopt;
    // Capped before the cast, so that a long run cannot wrap around in 16 bits.
    const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(run.samples.size(), GhostRun::MaxSamples));

    RecordWriter out;
    WriteHeader(out, run);
    out.Write(count);
    Totals totals;
    for (const GhostSample& sample : std::span(run.samples).first(count)) WriteSample(out, sample, totals);
    return Base64::Encode(out.Bytes());
}

std::optional<GhostRun> TryDecode(std::string_view text) {
    const auto bytes = Base64::TryDecode(text);
    if (!bytes) return std::nullopt;

    RecordReader in(*bytes);
    const auto version = in.Read<std::uint8_t>();
    // Empty text ends up here as well: it decodes to no bytes and reads as version 0.
    if (version < MinVersion || version > Version) return std::nullopt;

    GhostRun run;
    ReadHeader(in, version, run);
    const int count = in.Read<std::uint16_t>();
    // Checked before the loop, so a damaged count cannot make it store more than MaxSamples
    // samples.
    if (count == 0 || count > GhostRun::MaxSamples) return std::nullopt;

    Totals totals;
    for (int index = 0; index < count; ++index) run.samples.push_back(ReadSample(in, totals));
    if (in.EndedEarly()) return std::nullopt;
    return run;
}

} // namespace tendrio::game::GhostRunCodec
