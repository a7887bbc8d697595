#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/core/services/IMatchService.h"
#include "platform/cloud/Vocabulary.h"

namespace tendrio::game {

/// What a room was opened with. Both players derive each round's level from the seed.
struct RoomSettings {
    int seed = 0;
    GameMode mode = GameMode::TimeTrial;
};

/// The record of a player's run, which is written ten times a second. The two databases spell its keys differently;
/// "t", "x", "y", "ax" and "ay" are the same in both.
struct ProgressKeys {
    const char* score;
    const char* alive;
    const char* attached;
    const char* anchorId;
    const char* finalScore;
    const char* fingerprint;

    /// What changes in the record when a round is about to begin, with each sample, and at the run's end.
    cloud::Map NewRound() const;
    cloud::Map Sample(const MatchProgress& progress) const;
    cloud::Map Final(int value) const;

    MatchProgress Read(const cloud::Value& record) const;
};

/// Another device wrote these values, so they are read leniently and held to a range that the game can take.
namespace RoomRecords {

/// From an integer, a double or a decimal text.
std::optional<std::int64_t> ReadInteger(const cloud::Value& value);
int ReadInt(const cloud::Value& value, int fallback = 0);
/// From a boolean or an integer.
bool ReadFlag(const cloud::Value& value, bool fallback = false);

cloud::Map NewMeta(const RoomSettings& settings, const std::string& hostUid, const std::string& hostName);
/// None without a usable seed.
std::optional<RoomSettings> ReadSettings(const cloud::Value& meta);

} // namespace RoomRecords
} // namespace tendrio::game
