/*
 * Picks bot names by walking a list from a cursor that persists between calls, trying rivals
 * first, then the fallback names, then a fixed name.
 */
#include "game/driver/contests/BotNames.h"

#include "game/ui/kit/Loc.h"
#include "platform/base/Strings.h"

namespace tendrio::game {

std::string BotNames::Next(std::span<const LeaderboardEntry> rivals, std::span<const std::string> fallbackNames) {
    std::vector<std::string> names;
    for (const LeaderboardEntry& rival : rivals) names.push_back(rival.displayName);
    if (TakeNextOf(names)) return _botLastName;

    names.clear();
    for (const std::string& name : fallbackNames) names.push_back(Loc::GetOr(name));
    return TakeNextOf(names) ? _botLastName : Anonymous;
}

// Tries each name at most once. With three names, the cursor at 2 and the last one just used, it
// takes index 0 and leaves the cursor at 1.
bool BotNames::TakeNextOf(const std::vector<std::string>& names) {
    for (std::size_t skipped = 0; skipped < names.size(); ++skipped) {
        const std::size_t index = (_botNameCursor + skipped) % names.size();
        if (IsBlank(names[index]) || names[index] == _botLastName) continue;
        _botLastName = names[index];
        _botNameCursor = (index + 1) % names.size();
        return true;
    }
    return false;
}

} // namespace tendrio::game
