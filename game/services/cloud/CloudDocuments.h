#pragma once

#include <string>
#include <string_view>

#include "game/core/services/FenkWeek.h"
#include "game/core/services/Leaderboard.h"
#include "game/core/sim/GameMode.h"
#include "platform/base/Strings.h"
#include "platform/cloud/Vocabulary.h"
#include "protocol/Path.h"

/// Where the game's documents lie in the cloud. All installed copies share them, so nothing here may change.
///
///     scores/{uid}                       the profile, which is also the row on the global boards
///     leaderboards/{week}/scores/{uid}   the row on that week's boards
///     usernames/{name in lower case}     the lock that reserves a name
///     ghosts/{uid}                       a global and a weekly slot for each mode
namespace tendrio::game::CloudDocuments {

inline constexpr char GlobalScores[] = "scores";
inline constexpr char WeeklyRoot[] = "leaderboards";
inline constexpr char NameLocksRoot[] = "usernames";
inline constexpr char GhostsRoot[] = "ghosts";

/// The fields that boards rank by.
inline constexpr char FieldEndless[] = "endless";
inline constexpr char FieldTimeTrial[] = "timeTrial";
inline constexpr char FieldStars[] = "stars";

/// Shown for a row or a ghost without a name.
inline constexpr char AnonymousName[] = "Anon";

inline std::string WeeklyScores(int weekIndex) {
    return protocol::ChildOf(WeeklyRoot, FenkWeek::DocId(weekIndex)) + "/scores";
}

inline std::string BoardOf(LeaderboardPeriod period) {
    return period == LeaderboardPeriod::Weekly ? WeeklyScores(FenkWeek::Current()) : GlobalScores;
}

inline std::string FieldFor(GameMode mode) {
    return mode == GameMode::TimeTrial ? FieldTimeTrial : FieldEndless;
}

inline std::string FieldFor(LeaderboardTab tab) {
    return tab == LeaderboardTab::Stars ? FieldStars : FieldEndless;
}

/// The flag on a row that says there is a ghost behind the value in `field`.
inline std::string GhostFlagField(const std::string& field) {
    return "ghost_" + field;
}

inline std::string GhostSlot(const std::string& field, bool weekly) {
    return weekly ? field + "_weekly" : field;
}

/// Who a row belongs to, as the boards show it. The country is empty until the player has chosen one.
inline cloud::Map IdentityFields(std::string_view name, std::string_view countryCode) {
    return {{"displayName", name},
            {"nameLower", ToLower(name)},
            {"countryCode", countryCode},
            {"countrySelectedByUser", !countryCode.empty()}};
}

} // namespace tendrio::game::CloudDocuments
