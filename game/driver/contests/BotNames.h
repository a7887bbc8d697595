#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/core/services/Leaderboard.h"

namespace tendrio::game {

/// Names for bots, in turn: those of the player's rivals, or else the tuning's. None comes twice running.
class BotNames {
public:
    static constexpr char Anonymous[] = "RIVAL";

    std::string Next(std::span<const LeaderboardEntry> rivals, std::span<const std::string> fallbackNames);

private:
    bool TakeNextOf(const std::vector<std::string>& names);

    std::size_t _botNameCursor = 0;
    std::string _botLastName;
};

} // namespace tendrio::game
