/*
 * Turns room settings and run progress into database maps and reads such records back, with no
 * state of its own. The readers accept missing, wrongly typed and out-of-range values: numbers are
 * held to a range, and absent ones take a fallback. Only ReadSettings refuses a whole record,
 * since no level can be derived without the seed.
 */
#include "game/services/match/RoomRecords.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Math.h"
#include "platform/base/Strings.h"

namespace tendrio::game {
namespace {

using RoomRecords::ReadFlag;
using RoomRecords::ReadInt;

// Written to finalScore while a run has no result, and also what Read gives when the key is
// absent.
constexpr int StillRunning = -1;

/// Hours of falling, and still a depth to which a spectator's camera can follow.
constexpr double MaxMagnitude = 1e7;

float ReadFloat(const cloud::Value& value) {
    const double number = value.AsNumber().value_or(0);
    // The finite test comes first because clamp lets NaN through. The clamp precedes the cast, so
    // 1e300 becomes 1e7 and not a value beyond a float's range.
    return std::isfinite(number) ? static_cast<float>(std::clamp(number, -MaxMagnitude, MaxMagnitude)) : 0;
}

} // namespace

cloud::Map ProgressKeys::NewRound() const {
    return {{"t", 0.0}, {score, 0}, {alive, true}, {finalScore, StillRunning}, {fingerprint, 0}};
}

cloud::Map ProgressKeys::Sample(const MatchProgress& progress) const {
    return {
        {"t", progress.t},
        {"x", progress.x},
        {"y", progress.y},
        {score, progress.score},
        {alive, progress.alive},
        {attached, progress.attached},
        {anchorId, progress.anchorId},
        {"ax", progress.ax},
        {"ay", progress.ay},
        {fingerprint, progress.fingerprint},
    };
}

cloud::Map ProgressKeys::Final(int value) const {
    return {{score, value}, {alive, false}, {finalScore, value}};
}

MatchProgress ProgressKeys::Read(const cloud::Value& record) const {
    // An empty record reads as a run that is alive and unfinished, at position 0 and with a score
    // of 0.
    return {
        .t = ReadFloat(record["t"]),
        .x = ReadFloat(record["x"]),
        .y = ReadFloat(record["y"]),
        .score = ReadInt(record[score]),
        .alive = ReadFlag(record[alive], true),
        .attached = ReadFlag(record[attached]),
        .anchorId = ReadInt(record[anchorId]),
        .ax = ReadFloat(record["ax"]),
        .ay = ReadFloat(record["ay"]),
        .finalScore = ReadInt(record[finalScore], StillRunning),
        .fingerprint = ReadInt(record[fingerprint]),
    };
}

namespace RoomRecords {

std::optional<std::int64_t> ReadInteger(const cloud::Value& value) {
    if (const auto real = value.AsDouble()) return SaturatingCast<std::int64_t>(*real);
    if (const auto text = value.AsText()) return ParseInt64(*text);
    return value.AsInteger();
}

int ReadInt(const cloud::Value& value, int fallback) {
    // Saturates, so a stored 5000000000 reads as 2147483647 instead of wrapping.
    return SaturatingCast<int>(ReadInteger(value).value_or(fallback));
}

bool ReadFlag(const cloud::Value& value, bool fallback) {
    if (const auto number = value.AsInteger()) return *number != 0;
    return value.AsBool().value_or(fallback);
}

cloud::Map NewMeta(const RoomSettings& settings, const std::string& hostUid, const std::string& hostName) {
    return {{"seed", settings.seed},
            {"mode", static_cast<int>(settings.mode)},
            {"hostUid", hostUid},
            {"hostName", hostName},
            {"createdAt", cloud::ServerTimestamp{}}};
}

std::optional<RoomSettings> ReadSettings(const cloud::Value& meta) {
    const auto stored = ReadInteger(meta["seed"]);
    // Checked and not saturated: a seed beyond int would otherwise turn into another usable seed
    // and give a different level.
    const auto seed = stored ? CheckedCast<int>(*stored) : std::nullopt;
    if (!seed) return std::nullopt;
    // A missing, unreadable or unknown mode does not equal Endless and so becomes TimeTrial.
    const bool endless = ReadInteger(meta["mode"]) == static_cast<int>(GameMode::Endless);
    return RoomSettings{*seed, endless ? GameMode::Endless : GameMode::TimeTrial};
}

} // namespace RoomRecords
} // namespace tendrio::game
