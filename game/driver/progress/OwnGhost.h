#pragma once

#include <optional>
#include <vector>

#include "game/core/ghosts/GhostRecorder.h"
#include "game/core/ghosts/GhostRun.h"
#include "game/core/services/Leaderboard.h"
#include "platform/base/Handle.h"

namespace tendrio::game {

class GameContext;

/// Records the player's own run, and publishes it as a ghost for others to race.
class OwnGhost : public Tracked {
public:
    explicit OwnGhost(GameContext& game);

    void ResetGhostRecording();
    /// Every fixed step. Outside a duel, which has a clock of its own, it also advances the run's elapsed time.
    void Tick(float dt);

    /// None when the run is not worth publishing, or cannot be.
    std::optional<GhostRun> BuildGhostRun(int finalScore) const;
    void PublishGhostRun(const std::optional<GhostRun>& run, LeaderboardPeriod period);
    /// Before the run's bests are booked. A best that no recorded run of the player's stands behind, such as the
    /// tutorial's, which is never recorded, is on the boards without a ghost for others to race: a run that does not
    /// beat it is published in its place, until one that beats it replaces it.
    void PublishWhereTheBoardsHaveNone(int finalScore, bool newBest);

private:
    int SampleHz() const;

    GameContext& _game;
    std::vector<GhostSample> _runTrack;
    /// None for a run that is not recorded.
    std::optional<GhostRecorder> _runRecorder;
};

} // namespace tendrio::game
