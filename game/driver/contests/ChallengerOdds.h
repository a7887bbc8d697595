#pragma once

#include "game/core/config/CompetitionConfig.h"
#include "game/core/ghosts/GhostRun.h"

/// How the challenger's opponents are weighed: a little stronger than the player, but apt to fall short. The draws are
/// from the shared random source.
namespace tendrio::game::ChallengerOdds {

int ChallengerBotTarget(int myBest);
/// Where an opponent that was matched at `target` really stops.
int ChallengerEndScore(const ChallengerConfig& config, int target);
/// Ends the run where it first reaches `score`, unless that leaves too little to replay. True when it was cut.
bool CutShort(GhostRun& run, int score);
/// A loss is shown as a close one, within what the opponent really made.
int OpponentScoreToShow(bool won, int myScore, int theirLive, int theirFinal);

} // namespace tendrio::game::ChallengerOdds
