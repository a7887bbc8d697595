#pragma once

#include <string>

#include "game/core/race/ChallengerRace.h"

/// What the race HUD says about a race as it stands.
namespace tendrio::game::RaceTexts {

/// The player's gap to the racer ahead, or to the second while leading.
std::string Gap(const ChallengerRace& race);
/// Empty for most of a race.
std::string Message(const ChallengerRace& race);
std::string Progress(const ChallengerRace::Racer& racer);

} // namespace tendrio::game::RaceTexts
