/*
 * Turns failed cloud writes into a logged warning and false, and reads stored scores and countries
 * into values the game can use.
 */
#include "game/services/cloud/CloudCalls.h"

#include <algorithm>

#include "game/core/profile/CountryCatalog.h"
#include "game/services/cloud/CloudDocuments.h"
#include "platform/base/Math.h"

namespace tendrio::game {
namespace {

// Gives the write a value, so that the template OrWarn can take it and an empty result means
// failure.
Task<bool> Written(Task<> write) {
    co_await write;
    co_return true;
}

} // namespace

Task<bool> OrWarn(Task<> write, std::string warning) {
    co_return (co_await OrWarn(Written(write), std::move(warning))).has_value();
}

int ReadScore(const cloud::Value& stored) {
    // A negative stored score reads as 0.
    return std::max(SaturatingCast<int>(stored.AsInteger().value_or(0)), 0);
}

std::string ReadCountry(const cloud::DocumentSnapshot& row) {
    const bool legacyConfirmed = row.Collection() == CloudDocuments::GlobalScores &&
                                 (row["profileFinalized"] == true || row["freeRenameUsed"] == true);
    return CountryCatalog::SelectedCode(row["countryCode"].AsText().value_or(""), row["countrySelectedByUser"].AsBool(),
                                        legacyConfirmed);
}

} // namespace tendrio::game
