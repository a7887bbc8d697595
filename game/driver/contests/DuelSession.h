#pragma once

#include <optional>

#include "game/core/ghosts/GhostRecorder.h"
#include "game/core/ghosts/GhostRun.h"
#include "game/core/ghosts/GhostTrack.h"
#include "game/core/services/IMatchService.h"
#include "game/core/versus/VersusContext.h"
#include "platform/base/Handle.h"

namespace tendrio::game {

class GameContext;
class IRunFlow;
class RunEffects;

/// A run against one opponent, from its start to its verdict: a stored ghost, the challenger's bot or a live peer.
/// `GhostChallenges`, `ChallengerFlow` and `VersusRoom` find the opponent and start it; the rules are
/// `VersusContext`'s.
class DuelSession : public Tracked {
public:
    DuelSession(GameContext& game, IRunFlow& flow, RunEffects& effects);

    /// On the ghost's level, in its mode and with its tuning.
    void StartAgainstGhost(GhostRun run, VersusContext rules);
    /// On a fresh level. `BotRunner` runs the bot, which stops at the rules' target.
    void StartAgainstBot(VersusContext rules);
    /// In the room that the player sits in.
    void StartAgainstPeer(VersusContext rules, GameMode mode);
    /// Ends any duel, and leaves any room.
    void LeaveMatch();

    /// Every fixed step.
    void TickVersus(float dt);
    void OnOpponentFinished(int finalScore, bool disconnected);
    /// The player's own connection was lost. Whether a round was under way, which is now nobody's.
    bool VoidRound();
    /// The player's own run is over.
    void EndVersusRun(int finalScore);
    void ShowVersusResult();

    /// Empty against a bot. It is sampled at the run's elapsed time less its delay.
    GhostTrack& Track() { return _ghost; }
    float GhostPlaybackTime() const;
    int OpponentScore() const { return _opponentScore; }
    /// None while the opponent runs.
    std::optional<int> OpponentFinalScore() const { return _ghost.FinalScore(); }

private:
    void Prepare(VersusContext rules);
    bool HasLiveOpponent() const;
    void TickPeer(float dt);
    void TickReplay();
    void PublishProgress();
    void OnOpponentProgress(const MatchProgress& progress);
    bool IsPlausible(const MatchProgress& progress) const;
    void CheckFingerprint(int theirs);

    GameContext& _game;
    IRunFlow& _flow;
    RunEffects& _effects;

    GhostTrack _ghost;
    int _opponentScore = 0;
    // Of a live round only.
    std::optional<GhostRecorder> _recorder;
    double _roundStartedAt = 0;
    bool _versusFingerprintWarned = false;
};

} // namespace tendrio::game
