#pragma once

#include <string>
#include <string_view>

#include "game/core/sim/GameMode.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

class LeaderboardView;

/// The card at the end of an ordinary run: how it ended, its figures counting up, and a leaderboard of its own, which
/// the UI root feeds.
class GameOverView final : public UiComponent {
public:
    /// In design units.
    static constexpr float CardHeight = 623;
    static constexpr bool CardFrameless = true;

    struct Widgets {
        Handle<Label> title;
        Handle<Label> score;
        Handle<Label> distance;
        Handle<Label> stars;
        Handle<Label> best;
        Handle<RectTransform> newBest;
        Handle<Button> retryBtn;
        Handle<Button> ranksBtn;
        Handle<Button> menuBtn;
        /// Optional.
        Handle<LeaderboardView> leaderboard;
    };

    explicit GameOverView(Widgets widgets) : _widgets(std::move(widgets)) {}

    Event<> OnRetry;
    Event<> OnMainMenu;
    Event<GameMode> OnOpenLeaderboard;

    LeaderboardView* Leaderboard() const { return _widgets.leaderboard.Get(); }

    /// The distance is in metres. The reason is "timeout", "meteor", or anything else for a fall.
    void Populate(GameMode mode, int score, int distance, int stars, int best, bool isNewBest, std::string_view reason,
                  bool animate = true);

private:
    void OnCreate() override;
    void OnDisable() override { _animation.Cancel(); }

    void ApplyStrings();
    void ShowFigures(float share);
    void ScaleHeadlines(float scale);
    Task<> AnimateGameOver(CancellationToken token);

    Widgets _widgets;
    GameMode _mode = GameMode::Endless;
    std::string _reason;
    int _targetScore = 0;
    int _targetDistance = 0;
    int _targetStars = 0;
    CancellationSource _animation;
};

} // namespace tendrio::game
