#pragma once

#include <string>

namespace tendrio::game {

/// What a board ranks: the best score of a run, or the stars collected.
enum class LeaderboardTab { Run, Stars };

/// The board of the current FenkWeek, or of all time.
enum class LeaderboardPeriod { Weekly, Global };

/// A board row as the leaderboard service returns it.
struct LeaderboardRecord {
    std::string uid;
    std::string name;
    std::string countryCode; ///< Empty when none was chosen.
    int value = 0;
    bool hasGhost = false;

    bool operator==(const LeaderboardRecord&) const = default;
};

/// A board row as the UI shows it.
struct LeaderboardEntry {
    std::string id;
    std::string displayName;
    std::string countryCode;
    bool canEditProfile = false;
    int value = 0;
    int rank = 0; ///< From 1.
    bool isSelf = false;
    bool hasGhost = false;
};

} // namespace tendrio::game
