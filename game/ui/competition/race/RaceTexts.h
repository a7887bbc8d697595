#pragma once

#include <string>
#include <string_view>

#include "game/core/race/ChallengerRace.h"

/// What the race HUD says about a race as it stands.
namespace tendrio::game::RaceTexts {

/// A line before it is looked up and formatted, cheap enough to make and compare in every frame.
struct Phrase {
    /// Empty for no line.
    std::string_view key{};
    /// Only a line without numbers has one.
    std::string_view fallback{};
    int first = 0;
    int second = 0;

    bool operator==(const Phrase&) const = default;
    /// In capitals.
    std::string Text() const;
};

/// The player's gap to the racer ahead, or to the second while leading.
Phrase Gap(const ChallengerRace& race);
/// Empty for most of a race.
Phrase Message(const ChallengerRace& race);
std::string Progress(const ChallengerRace::Racer& racer);

} // namespace tendrio::game::RaceTexts
