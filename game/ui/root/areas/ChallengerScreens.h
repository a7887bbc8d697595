/*
 * Declares the duel screens as a base class: the constructor is protected, so only a derived class
 * can supply the stage.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "game/ui/root/UiViews.h"

namespace tendrio {
class VideoClip;
}

namespace tendrio::game {

class Stage;

/// The duel against one challenger: its lobby, unlock card and result card, which are built when first needed.
class ChallengerScreens {
public:
    void ShowChallenger(std::string_view myName, int myBest);
    void SetChallengerSearching();
    void SetChallengerOpponent(std::string_view name, int best);
    void SetChallengerCountdown(int seconds);
    void ShowChallengerUnlock(int gemPrice, std::int64_t gemBalance, std::shared_ptr<VideoClip> preview);
    void ShakeChallengerGems();
    void PlayChallengerSpend(std::int64_t gemsBefore, int cost);
    void ShowChallengerResult(bool won, std::string_view myName, int myScore, std::string_view opponentName,
                              int theirScore);

protected:
    explicit ChallengerScreens(Stage& stage) : _stage(stage) {}

private:
    void EnsureChallengerPanels();

    // Held by reference, so the stage must outlive this object.
    Stage& _stage;
    // The three handles start empty and are filled together by EnsureChallengerPanels; the lobby
    // handle doubles as the sign that this has happened.
    Handle<ChallengerView> _challenger;
    Handle<ChallengerUnlockView> _challengerUnlock;
    Handle<ChallengerResultView> _challengerResult;
};

} // namespace tendrio::game
