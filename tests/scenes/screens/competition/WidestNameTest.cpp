/*
 * Puts the widest name a player can have on each card that names one, and checks that the screen
 * still holds together and the name can be read. Each entry of a table pairs a card's name with
 * the calls that bring it up; one loop then shows, settles and checks them in turn on the same
 * `ui`.
 */
#include "tests/scenes/screens/ScreensTest.h"
#include "tests/support/StagedRace.h"

namespace tendrio::game {
namespace {

/// Sixteen of the widest letter: the longest and widest name that the profile rules let a player choose.
const std::string Widest(16, 'W');

class WidestName : public ScreensTest {
protected:
    StagedRace race{{Widest, Widest, Widest, Widest}};
};

TEST_F(WidestName, FitsOnEveryCardThatNamesAPlayer) {
    race.MoveTo({1560, 1800, 1710, 1520}, 800);
    // The calls are only stored here and run in the loop below, in this order, so a card comes up
    // over whatever the one before it left. The lambdas capture by reference, which holds because
    // the table and the loop share this scope.
    const std::pair<const char*, std::function<void()>> cards[] = {
        {"race lobby",
         [&] {
             const std::array<std::string, 4> names{Widest, Widest, Widest, Widest};
             const std::array<TendrioColor, 4> colors{};
             ui.ShowRaceLobby(Widest, 1500, 8'888'888, TendrioColor::Blue);
             ui.RaceSearching();
             ui.RaceFound(names, colors);
         }},
        {"race result", [&] { ui.ShowRaceResult(race.Race(), 3); }},
        {"challenger lobby",
         [&] {
             ui.ShowChallenger(Widest, 8'888'888);
             ui.SetChallengerOpponent(Widest, 8'888'888);
         }},
        {"challenger result", [&] { ui.ShowChallengerResult(false, Widest, 8'888'887, Widest, 8'888'888); }},
        {"versus result", [&] { ui.ShowVersusResult(false, 8'888'888, 8'888'888, Widest, false); }},
        {"profile", [&] { ui.ShowUsernamePrompt(Widest, "SE", false, 8'888'888, false, 50); }},
        {"menu",
         [&] {
             ui.ShowMenu(GameMode::Endless, 8'888'888, 8'888'888);
             ui.SetPlayerName(Widest);
         }},
        {"leaderboard",
         [&] {
             // The rows are complete before they are handed over, and the refresh comes last, when
             // there is something to show.
             auto rows = std::make_shared<std::vector<LeaderboardEntry>>();
             for (int rank = 1; rank <= 3; ++rank)
                 rows->push_back({fmt::format("u{}", rank), Widest, "SE", rank == 2, 8'888'888, rank, rank == 2, true});
             ui.ShowLeaderboard(LeaderboardTab::Run);
             ui.SetLeaderboardRows(LeaderboardTab::Run, LeaderboardPeriod::Weekly, rows);
             ui.RefreshLeaderboard(LeaderboardTab::Run, LeaderboardPeriod::Weekly, std::nullopt);
         }},
    };
    // A name may end in an ellipsis, but never shrinks past reading.
    for (const auto& [card, show] : cards) {
        show();
        Settle();
        // At least one visible text must hold all sixteen letters unbroken, so a card that
        // shortens the name everywhere fails.
        EXPECT_THAT(VisibleTexts(), testing::Contains(testing::HasSubstr(Widest))) << card;
        CheckScreen(card, std::span(&Widest, 1));
    }
}

} // namespace
} // namespace tendrio::game
