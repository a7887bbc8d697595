#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "game/driver/contests/ChallengerSearch.h"

namespace tendrio {
class VideoClip;
}

namespace tendrio::game {

class DuelSession;
class IRunFlow;
class PlayerProgress;
class ProfilePrompt;
class RaceFlow;

/// The menu's challenger, which is bought once with gems: a search, the opponent's reveal, a countdown, the duel and
/// its result card. Where the tuning has races, their lobby takes the place of all but the purchase.
class ChallengerFlow : public Tracked {
public:
    static constexpr float ChallengerCountdownSeconds = 3;
    /// Seconds for which the unlock card shows its gems being spent.
    static constexpr float ChallengerUnlockHold = 1.1f;

    ChallengerFlow(GameContext& game, IRunFlow& flow, PlayerProgress& progress, ProfilePrompt& profile,
                   DuelSession& duel, BotRunner& bots, RaceFlow& race, std::shared_ptr<VideoClip> preview);

    /// Every frame, on real time.
    void TickChallengerSearch();
    /// Up to the end of the countdown.
    bool Searching() const { return _search || _opponent; }
    std::string_view ChallengerRunStatus(int finalScore) const;
    void ShowChallengerResult();

private:
    int ChallengerUnlockGems() const;
    bool ChallengerUnlocked() const;
    void OnOpenChallenger();
    void OnChallengerUnlockPressed();
    void OnChallengerUnlockClosed();

    void ShowChallengerIdle();
    void Cancel();
    int WeeklyBest();
    void OnChallengerBackPressed();
    void OnChallengerStartPressed();
    void PresentOpponent(ChallengerOpponent opponent);
    void TickCountdown();

    void StartChallengerRun(ChallengerOpponent opponent);
    void StartChallengerGhostRun(GhostRun run);
    void StartChallengerBotRun(const ChallengerOpponent& bot);
    void OnChallengerContinuePressed();

    GameContext& _game;
    IRunFlow& _flow;
    PlayerProgress& _progress;
    ProfilePrompt& _profile;
    DuelSession& _duel;
    BotRunner& _bots;
    RaceFlow& _race;
    std::shared_ptr<VideoClip> _challengerPreview;

    std::optional<double> _challengerUnlockAt;
    std::optional<ChallengerSearch> _search;
    /// From the reveal until the countdown has run out.
    std::optional<ChallengerOpponent> _opponent;
    float _challengerCountdown = 0;
};

} // namespace tendrio::game
