#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/services/Leaderboard.h"
#include "game/core/sim/GameMode.h"

namespace tendrio::game {

class LeaderboardView;
class Stage;

/// The leaderboard card, and the game-over card with a board of its own. Rows and states go to both boards.
class BoardScreens {
public:
    void ShowGameOver(GameMode mode, int score, int distance, int stars, int best, bool isNewBest,
                      std::string_view reason);

    void ShowLeaderboard(LeaderboardTab tab);
    /// Every mode opens on the run tab.
    void ShowLeaderboard(GameMode) { ShowLeaderboard(LeaderboardTab::Run); }
    void SetLeaderboardLoading(LeaderboardTab tab, LeaderboardPeriod period);
    void RefreshLeaderboard(LeaderboardTab tab, LeaderboardPeriod period, const std::optional<std::string>& error);
    /// The boards keep the list itself, so they show later changes to it when they next draw.
    void SetLeaderboardRows(LeaderboardTab tab, LeaderboardPeriod period,
                            std::shared_ptr<const std::vector<LeaderboardEntry>> rows);
    void SetChallengeEnabled(bool enabled);
    void SetSelfChallengeEnabled(bool enabled);
    void SetLeaderboardChallengeBusy(bool busy);
    void SetLeaderboardChallengeStatus(std::string_view message, std::string_view fallback = {});
    void SetLeaderboardChallengeUnavailable(std::string_view uid);

protected:
    explicit BoardScreens(Stage& stage) : _stage(stage) {}
    void Connect();

private:
    friend class ProfileScreens;

    struct RunResults {
        GameMode mode;
        int score;
        int distance;
        int stars;
        int best;
        bool isNewBest;
        std::string reason;
    };

    /// What brings the current screen back as it is now; empty unless it is one of these.
    std::function<void()> CaptureReturnRoute();
    void RestoreGameOver();
    void PresentResults(bool animate);
    /// Without a tab it stays on its own.
    void OpenGameOverBoard(std::optional<LeaderboardTab> tab);
    void RequestRows(const LeaderboardView& board, LeaderboardTab tab);
    /// After whatever asks for the rows of a chosen tab, so that the choice is reported last.
    void ConnectBoard(LeaderboardView& board, const char* source);
    void ForEachLeaderboard(const std::function<void(LeaderboardView&)>& apply);

    Stage& _stage;
    std::optional<RunResults> _lastResults;
};

} // namespace tendrio::game
