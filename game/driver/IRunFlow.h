#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/core/sim/GameMode.h"

namespace tendrio::game {

/// Whether a finished run ends on the game-over card, or the player is already on the way to somewhere else.
enum class Closing { GameOverCard, Silent };

/// All that a collaborator may ask of `RunFlow`.
class IRunFlow {
public:
    virtual void StartMode(GameMode mode) = 0;
    /// Stops a live run as a pause does, but shows no card. The rope lets go.
    virtual void SuspendRun() = 0;
    /// Undoes `SuspendRun` and takes down whatever card is up.
    virtual void ResumeRun() = 0;
    /// Books a run that is over for good.
    virtual void FinishRun(std::string_view reason, int finalScore, Closing closing) = 0;
    /// Only a run's first report counts.
    virtual void ReportRunEnded(std::string_view status, std::optional<std::string> failReason, int finalScore) = 0;
    /// On the card that suits the kind of duel.
    virtual void ShowDuelResult() = 0;
    /// Drops the run, and any duel or room, for a fresh level of the selected mode, in the state `Menu`. It shows no
    /// screen.
    virtual void ResetToMenu() = 0;
    virtual void ShowMenu() = 0;

protected:
    ~IRunFlow() = default;
};

} // namespace tendrio::game
