#pragma once

#include "game/core/sim/GameState.h"
#include "game/driver/IRunFlow.h"
#include "platform/base/Handle.h"

namespace tendrio::game {

class GameContext;
struct Collaborators;
struct SimEvent;

/// The life of a run: every start, pause, retry and end goes through here. Order is behaviour, so it calls the other
/// collaborators directly, one after the other.
class RunFlow final : public IRunFlow, public Tracked {
public:
    /// The collaborators are not there yet.
    RunFlow(GameContext& game, Collaborators& parts);

    void StartMode(GameMode mode) override;
    void SuspendRun() override;
    void ResumeRun() override;
    void FinishRun(std::string_view reason, int finalScore, Closing closing) override;
    void ReportRunEnded(std::string_view status, std::optional<std::string> failReason, int finalScore) override;
    void ShowDuelResult() override;
    void ResetToMenu() override;
    void ShowMenu() override;

    /// The external challenge's time trial, which plays at once.
    void StartChallenge();
    /// Does nothing where the run cannot be paused.
    void OnPausePressed();
    /// False when the key means nothing at present.
    bool OnEscape();
    void OnRunEnded(const SimEvent& event);
    /// Tells the difficulty's A/B test once the player has seen a hazard.
    void TickDifficultyExposure();

private:
    /// What happens at most once in a run.
    struct Once {
        bool reported = false;
        bool counted = false;
        bool banked = false;
        bool difficultyExposureSent = false;
    };

    void ResetGame();
    void ApplyRunTuning();
    int LevelId() const;
    void ReportRunStarted();

    bool Pausable() const;
    void OnResumePressed();
    void OnRetryPressed();
    void OnMainMenuPressed();
    void OnLeaveVersus();
    void QuitToMenu();
    void ReportQuitIfInProgress();
    /// What a versus run that ended before its round was decided held for the verdict: banked, unless the round is
    /// nobody's.
    void ReleaseAtVerdict();

    void ShowGameOver(std::string_view reason, int finalScore, bool isNewBest);
    void DeliverChallengeOutcome(int finalScore);

    GameContext& _game;
    Collaborators& _parts;
    Once _once;
    GameState _pausedFromState = GameState::Playing;
    bool _startingAsReplay = false;
    bool _deathHapticSent = false;
};

} // namespace tendrio::game
