/*
 * Drives the leaderboard through the root UI and checks what a player would see and hear: the
 * rows, the pinned own row, the challenge pills, the tabs and periods, and the smaller board on
 * the game over card. A test hands over a shared list of rows with SetLeaderboardRows, then
 * announces it with RefreshLeaderboard, which also carries a failure text if there is one. Since
 * the list is shared, a test can change an entry later and refresh again. Entrances are animated,
 * so checks of final places and colours come after Settle. The last test turns to the rival pill
 * shown during play.
 */
#include "game/ui/competition/boards/LeaderboardView.h"
#include "game/ui/kit/UiKit.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/scenes/screens/ScreensTest.h"

namespace tendrio::game {
namespace {

using enum LeaderboardPeriod;
using testing::ElementsAre;
using testing::IsEmpty;

class LeaderboardTest : public ScreensTest {
protected:
    using Rows = std::shared_ptr<std::vector<LeaderboardEntry>>;

    // Ranks start at 1 and row objects at 0, so rank 40 has the id "u40" and stands in "Row39".
    // Scores fall by one a rank, from 8,999 down. An ownRank of 0 matches no rank and gives a
    // board without an own row.
    static Rows Board(int count, int ownRank) {
        auto rows = std::make_shared<std::vector<LeaderboardEntry>>();
        for (int rank = 1; rank <= count; ++rank) {
            const bool own = rank == ownRank;
            rows->push_back(
                {fmt::format("u{}", rank), fmt::format("Name{}", rank), "SE", own, 9000 - rank, rank, own, true});
        }
        return rows;
    }

    // Shows the panel before the answer arrives, then runs the entrance to its end.
    void Open(const Rows& rows) {
        ui.ShowLeaderboard(LeaderboardTab::Run);
        Answer(rows);
        Settle();
    }
    // The rows must be stored before the refresh, which takes no rows itself. The nullopt means
    // that the request did not fail.
    void Answer(const Rows& rows, LeaderboardTab tab = LeaderboardTab::Run, LeaderboardPeriod period = Weekly) {
        ui.SetLeaderboardRows(tab, period, rows);
        ui.RefreshLeaderboard(tab, period, std::nullopt);
    }
    // Sets an absolute offset from the top of the list, so two calls do not add up. The step lets
    // the view react to the new place.
    void ScrollBy(float rows) {
        RectTransform& content = *Find<ScrollRect>("LeaderboardPanel/List-Score").Content();
        content.SetAnchoredPosition({0, rows * BoardRow::RowH * UiKit::K});
        Step();
    }
};

TEST_F(LeaderboardTest, AHundredRowsScrollAndTheOwnRowIsPinnedWhileOutOfView) {
    Open(Board(100, 40));
    Settle();
    EXPECT_EQ(TextOf("PinnedSelf/Name"), "Name40  (YOU)");
    EXPECT_FALSE(IsShowing("Row39"));

    // Bringing Row44 into view brings Row39 with it, so the pinned copy has to go.
    ScrollTo("Row44");
    EXPECT_TRUE(IsShowing("Row39"));
    EXPECT_FALSE(IsShowing("PinnedSelf"));
    // At exactly 39 rows, Row39 is flush with the top edge and still whole. At 39.2 a fifth of it
    // is cut off, which is enough to pin it again.
    ScrollBy(39);
    EXPECT_FALSE(IsShowing("PinnedSelf"));
    ScrollBy(39.2f);
    EXPECT_TRUE(IsShowing("PinnedSelf")) << "the own row's top is cut off";

    // At the end of the list the last row must come to rest above the pinned one, not behind it.
    // World y grows upwards, so the bottom of Row99 is compared with the top of the pin, with one
    // unit to spare.
    Scroll("LeaderboardPanel/List-Score", -100);
    EXPECT_GE(RectTransform::Of(Find("Row99")).WorldBounds().y + 1,
              RectTransform::Of(Find("PinnedSelf")).WorldBounds().Max().y);
    // Rank 100 scores 9000 - 100.
    EXPECT_EQ(TextOf("Row99/Score"), "8,900");
    LISTEN(OnEditUsername);
    EXPECT_THAT(HeardOnTapping("PinnedSelf/EditName"), ElementsAre("OnEditUsername leaderboard"));
}

TEST_F(LeaderboardTest, NamesAreTextOfOneSizeARowAndTheWidestIsCutNotShrunk) {
    const std::string widest(16, 'W');
    // Row1 is another player's and Row2 the own one, both with the widest name. Row0 keeps a short
    // name as the measure.
    const Rows rows = Board(4, 3);
    (*rows)[1].displayName = widest;
    (*rows)[2].displayName = widest;
    Open(rows);

    const auto name = [&](std::string_view row) -> const Label& { return Find<Label>(fmt::format("{}/Name", row)); };
    // Equal sizes for a short and a far too wide name prove that the label does not shrink to fit.
    EXPECT_EQ(name("Row1").Layout().FontSize(), name("Row0").Layout().FontSize());
    EXPECT_GT(name("Row2").Layout().FontSize(), name("Row0").Layout().FontSize()) << "the own row is larger";
    EXPECT_TRUE(name("Row1").Overflows()) << "cut with an ellipsis";
    // The own name is cut to make room for saying whose it is.
    EXPECT_THAT(name("Row2").Text(), testing::MatchesRegex("WWW+…  \\(YOU\\)"));
    // The two rows cut in different ways: Row1 keeps its full text and the label clips it, while
    // the text of Row2 already holds the ellipsis and the suffix and so fits.
    EXPECT_FALSE(name("Row2").Overflows());
    EXPECT_NE(name("Row0").GetTextStyle().font, UiKit::DisplayBoldFont()) << "a name is not set in the title face";
    CheckScreen("board of wide names", std::span(&widest, 1));
}

TEST_F(LeaderboardTest, ChallengePillsStandInOneColumnBetweenTheNamesAndTheScores) {
    const Rows rows = Board(6, 3);
    const char* names[] = {"Al", "WWWWWWWWWWWWWWWW", "Bo", "WWWWWWWWWWWWWWWW", "Kestrel", "x"};
    // Short and very wide names alternate, and the scores range from one digit to eight, so a pill
    // placed by the width of its own row's texts would leave the column.
    for (std::size_t i = 0; i < rows->size(); ++i) (*rows)[i].displayName = names[i];
    (*rows)[0].value = 7;
    (*rows)[4].value = 88'888'888;
    ui.SetChallengeEnabled(true);
    auto& board = Find<LeaderboardView>("LeaderboardPanel");
    // Without this the own row has no pill, and the loop below expects one in all six rows.
    board.SetSelfChallengeEnabled(true);
    Open(rows);

    const auto bounds = [&](std::string_view path) { return RectTransform::Of(Find(path)).WorldBounds(); };
    // The left edge in the first row is the measure for the others.
    const float column = bounds("Row0/Challenge").x;
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        const std::string at = fmt::format("Row{}/", row);
        const Rect pill = bounds(at + "Challenge");
        EXPECT_NEAR(pill.x, column, 0.01f);
        EXPECT_LE(bounds(at + "Name").Max().x, pill.x);
        EXPECT_LE(pill.Max().x, bounds(at + "Score").x) << "left of the widest score";
    }
    // The own row also has to fit its edit button in before the pill.
    EXPECT_LE(bounds("Row2/EditName").Max().x, bounds("Row2/Challenge").x);
    EXPECT_EQ(TextOf("Row2/Name"), "Bo  (YOU)");
    EXPECT_TRUE(Find<Label>("Row3/Name").Overflows()) << "a long name is cut before the pill";
}

TEST_F(LeaderboardTest, TheEmbeddedBoardShowsWholeRowsWhereverTheOwnRowIs) {
    // The own row among the first rows, below them and pinned, and missing.
    for (const int ownRank : {3, 8, 15, 0}) {
        SCOPED_TRACE(ownRank);
        // The game over board draws on the same rows as the leaderboard, so answering the one
        // fills the other. Both hold objects with the same names, hence the full paths from
        // "Board" below.
        Open(Board(20, ownRank));
        ui.ShowGameOver(GameMode::Endless, 10, 10, 1, 10, false, "fall");
        Settle();
        const Rect view = RectTransform::Of(Find("Board/List-Score")).WorldBounds();
        const bool pinned = IsShowing("Board/List-Score/PinnedSelf");
        // Rank 8 is the first of these that does not fit. A missing own row, as rank 0, must not
        // be pinned either, and the comparison covers that too.
        EXPECT_EQ(pinned, ownRank >= 8) << "the own row would not be whole";
        const Rect pin = pinned ? RectTransform::Of(Find("Board/List-Score/PinnedSelf")).WorldBounds() : Rect{};
        // The lowest point at which a row can be seen: the top of the pinned row, or the bottom of
        // the list when nothing is pinned.
        const float floor = pinned ? pin.Max().y : view.y;
        int whole = 0;
        for (int row = 0; row < 20; ++row) {
            const Rect drawn =
                RectTransform::Of(Find(fmt::format("Board/List-Score/Content/Row{}", row))).WorldBounds();
            // A row whose top is at or below the floor is out of sight and may lie anywhere. One
            // that reaches above it must have its bottom there too, or it is drawn in part. Half a
            // unit allows for rounding.
            if (drawn.Max().y <= floor + 0.5f) continue;
            EXPECT_GE(drawn.y, floor - 0.5f) << "row " << row << " is cut";
            ++whole;
        }
        // Keeps the loop from passing on a board that shows hardly any rows.
        EXPECT_GE(whole, 6);
        if (pinned) EXPECT_NEAR(pin.y, view.y, 0.5f) << "the pinned row stands at the foot of the list";
    }
}

TEST_F(LeaderboardTest, TabsAndPeriodsShowTheirOwnListsAndAskOnlyOnAChange) {
    Open(Board(3, 0));
    // Stars gets rows for Global but none for Weekly, so the two periods can be told apart: first
    // a status text, then five rows.
    Answer(Board(5, 0), LeaderboardTab::Stars, Global);
    LISTEN(OnRequestLeaderboardTab);
    LISTEN(OnMainMenu);
    // Run and Weekly are already selected, so tapping them must not ask for anything.
    EXPECT_THAT(HeardOnTapping("RunScore"), IsEmpty());
    EXPECT_THAT(HeardOnTapping("Weekly"), IsEmpty());

    // The figures are the tab and the period: 1 for Stars and 0 for Weekly. The period stays as it
    // was when the tab changes.
    EXPECT_THAT(HeardOnTapping("LeaderboardPanel/Stars"), ElementsAre("OnRequestLeaderboardTab 1 0"));
    EXPECT_EQ(TextOf("List-Stars/Status"), "No stars collected this week!");
    EXPECT_FALSE(IsShowing("Row0"));
    EXPECT_THAT(HeardOnTapping("Global"), ElementsAre("OnRequestLeaderboardTab 1 1"));
    Settle();
    // A fifth row exists only in the Stars list for Global, as the Run list has three.
    EXPECT_TRUE(IsShowing("Row4"));
    EXPECT_THAT(HeardOnTapping("BackButton"), ElementsAre("OnMainMenu"));
}

TEST_F(LeaderboardTest, TheGameOverBoardSharesTheRowsAndTogglesItsOwnPeriod) {
    Open(Board(3, 2));
    ui.ShowGameOver(GameMode::Endless, 10, 10, 1, 10, false, "fall");
    Settle();
    EXPECT_EQ(TextOf("Board/Row1/Name"), "Name2  (YOU)");
    LISTEN(OnLeaderboardPeriod);
    EXPECT_THAT(HeardOnTapping("PeriodToggle"), ElementsAre("OnLeaderboardPeriod 1 game_over"));
    EXPECT_EQ(TextOf("PeriodToggle"), "GLOBAL");
    // Global was not answered for this tab, so the board falls back to its empty text.
    EXPECT_EQ(TextOf("Board/List-Score/Status"), "No scores yet — be the first!");
    // The two boards share rows but not the selected period.
    EXPECT_EQ(Find<LeaderboardView>("LeaderboardPanel").ActivePeriod(), Weekly);
}

TEST_F(LeaderboardTest, ABoardWithoutAPeriodControlBuildsItsOwnToggle) {
    // Destroyed at once, so that the lookups of the same path below can find only the toggle that
    // the view builds.
    Find("Board/PeriodToggle").DestroyImmediately();
    auto& board = Find<LeaderboardView>("Board");
    // The view's references are cleared as well, which leaves it as if the scene had no toggle at
    // all.
    board.widgets.periodToggle = {};
    board.widgets.periodToggleSprite = nullptr;
    ui.ShowGameOver(GameMode::Endless, 10, 10, 1, 10, false, "fall");
    Settle();

    const Rect stars = RectTransform::Of(Find("Board/Stars")).WorldBounds();
    const Rect toggle = RectTransform::Of(Find("Board/PeriodToggle")).WorldBounds();
    // The new toggle has to fit between the Stars tab and the right edge of the list.
    EXPECT_GT(toggle.x, stars.Max().x);
    EXPECT_LE(toggle.Max().x, RectTransform::Of(Find("Board/List-Score")).WorldBounds().Max().x);
    EXPECT_EQ(TextOf("Board/PeriodToggle"), "WEEKLY");
    EXPECT_EQ(Find<Label>("Board/PeriodToggle/Label").GetColor(), theme::Cyan);

    LISTEN(OnLeaderboardPeriod);
    EXPECT_THAT(HeardOnTapping("Board/PeriodToggle"), ElementsAre("OnLeaderboardPeriod 1 game_over"));
    EXPECT_EQ(TextOf("Board/PeriodToggle"), "GLOBAL");
    // The toggle looks active on Weekly and inactive on Global, and a second tap leads back.
    EXPECT_EQ(Find<Image>("Board/PeriodToggle").GetSprite(), board.widgets.inactiveTabSprite);
    EXPECT_THAT(HeardOnTapping("Board/PeriodToggle"), ElementsAre("OnLeaderboardPeriod 0 game_over"));
    EXPECT_EQ(Find<Image>("Board/PeriodToggle").GetSprite(), board.widgets.activeTabSprite);
}

TEST_F(LeaderboardTest, RowsAreRebuiltOnlyForAVisibleChangeAndOutliveAFailure) {
    ui.ShowLeaderboard(LeaderboardTab::Run);
    ui.SetLeaderboardLoading(LeaderboardTab::Run, Weekly);
    EXPECT_TRUE(IsShowing("Status/Loading"));
    const Rows rows = Board(3, 0);
    Open(rows);
    // The handle turns false once its object is destroyed, which is how the test sees whether the
    // row was rebuilt.
    const Handle<GameObject> firstRow = Find("Row0");

    // Challenges are not switched on here, so a lost ghost changes nothing on screen. Nor may
    // loading over existing rows, a failure of the period that is not showing, or a plain refresh
    // replace the row.
    rows->front().hasGhost = false;
    ui.SetLeaderboardLoading(LeaderboardTab::Run, Weekly);
    ui.RefreshLeaderboard(LeaderboardTab::Run, Global, "offline");
    ui.RefreshLeaderboard(LeaderboardTab::Run, Weekly, std::nullopt);
    Step();
    EXPECT_TRUE(firstRow);

    // This does show, so the row must change. The tag has to appear as typed and not be read as
    // markup.
    rows->front().displayName = "<b>Renamed";
    ui.RefreshLeaderboard(LeaderboardTab::Run, Weekly, std::nullopt);
    Settle();
    EXPECT_EQ(TextOf("Row0/Name"), "<b>Renamed");

    ui.RefreshLeaderboard(LeaderboardTab::Run, Weekly, "Quota exceeded");
    EXPECT_EQ(TextOf("Status"), "Quota exceeded");
    EXPECT_FALSE(IsShowing("Row0"));
    // The failure hid the rows without dropping them: showing the board again brings them back
    // with no new answer.
    ui.ShowLeaderboard(LeaderboardTab::Run);
    Settle();
    EXPECT_TRUE(IsShowing("Row0"));
    EXPECT_FALSE(IsShowing("Status"));
}

TEST_F(LeaderboardTest, OnlyOtherPlayersWithAGhostCanBeChallenged) {
    const Rows rows = Board(5, 3);
    rows->at(3).hasGhost = false;
    // Row2 is the own row, Row3 has no ghost and Row4 has no id to challenge by. Each of these
    // alone is enough to hide the pill.
    rows->at(4).id.clear();
    ui.SetChallengeEnabled(true);
    Open(rows);
    for (const char* pill : {"Row2/Challenge", "Row3/Challenge", "Row4/Challenge"})
        EXPECT_FALSE(IsShowing(pill)) << pill;
    LISTEN(OnChallenge);
    EXPECT_THAT(HeardOnTapping("Row1/Challenge"), ElementsAre("OnChallenge u2"));

    ui.SetLeaderboardChallengeBusy(true);
    EXPECT_FALSE(CanTap("Row0/Challenge"));
    // Marked while all pills are busy, so that the end of the busy state must not open this one
    // again.
    ui.SetLeaderboardChallengeUnavailable("u2");
    ui.SetLeaderboardChallengeBusy(false);
    EXPECT_FALSE(CanTap("Row1/Challenge"));

    // A key without a translation falls back to the text given with it.
    ui.SetLeaderboardChallengeStatus("no_such_key", "NOT CONNECTED");
    Step();
    EXPECT_EQ(TextOf("Notice"), "NOT CONNECTED");
    // Starting another challenge clears the old notice.
    Tap("Row0/Challenge");
    EXPECT_FALSE(IsShowing("Notice"));
}

TEST_F(LeaderboardTest, ACascadeCutShortAtAnyMomentLeavesTheRowsRight) {
    // Cuts the entrance at frames 0, 7, 14 and so on up to 56.
    for (int frames = 0; frames < 60; frames += 7) {
        SCOPED_TRACE(frames);
        ui.ShowLeaderboard(LeaderboardTab::Run);
        // The count alternates between 20 and 21, so successive rounds do not bring the same list.
        // The own row is Row19 in both.
        Answer(Board(20 + frames % 2, 20));
        Step(frames);
        ui.HideOverlay();
        // Stays hidden for 0, 1 or 2 frames, so reopening also meets a panel that has had no frame
        // to clean up.
        Step(frames % 3);
        ui.ShowLeaderboard(LeaderboardTab::Run);
        Settle();

        // Opacity, offset and scale must all have reached their resting values, whichever of them
        // the cut caught halfway.
        for (const char* name : {"Row0", "Row19", "PinnedSelf"}) {
            const CanvasGroup& row = Find<CanvasGroup>(name);
            EXPECT_FLOAT_EQ(row.Alpha(), 1);
            EXPECT_NEAR(row.Rt().AnchoredPosition().x, 0, 0.001f);
            EXPECT_FLOAT_EQ(row.Rt().LocalScale().y, 1);
        }
        EXPECT_NEAR(Find<Label>("Row19/Name").GetColor().b, theme::Gold.b, 0.001f);
    }
    ui.ShowLeaderboard(LeaderboardTab::Run);
    // Destroys everything while the cascade runs. The frames after it must pass without touching
    // the rows.
    host.Destroy();
    Step(3);
}

TEST_F(LeaderboardTest, TheOwnRowWarmsEveryLabelItHolds) {
    ui.SetChallengeEnabled(true);
    // Gives the own row a pill, whose label must warm with the others.
    Find<LeaderboardView>("LeaderboardPanel").SetSelfChallengeEnabled(true);
    ui.ShowLeaderboard(LeaderboardTab::Run);
    Answer(Board(3, 2));
    const char* labels[] = {"Row1/Rank", "Row1/Name", "Row1/Score", "Row1/Challenge/Label"};
    // Two frames in, the labels still have the plain ink, so the gold below comes from the
    // animation and not from how the row was built.
    Step(2);
    for (const char* label : labels) EXPECT_EQ(Find<Label>(label).GetColor(), theme::Ink) << label;
    Settle();
    for (const char* label : labels) EXPECT_NEAR(Find<Label>(label).GetColor().b, theme::Gold.b, 0.001f) << label;
    EXPECT_EQ(Find<Label>("Row0/Challenge/Label").GetColor(), theme::Ink);
}

TEST_F(LeaderboardTest, TheRivalPillNamesWhoIsNextAndLetsTapsThrough) {
    // This name has 16 letters and fits whole. The capital Å shows that letters beyond ASCII are
    // raised too.
    ui.SetRivalPill(true, 2, "åbcdefghijklmnop", 12500, 43, 100, 304, 42, false, 1250);
    EXPECT_THAT(VisibleTexts(), ElementsAre("NEXT TO BEAT   +1,250", "ÅBCDEFGHIJKLMNOP", "12,500"));
    // No part of the pill may catch a tap, or it would block what lies beneath it.
    for (const Graphic* graphic : Find("RivalPill").GetComponentsInChildren<Graphic>())
        EXPECT_FALSE(graphic->RaycastTarget());

    // With 17 letters the name is cut to 15 and an ellipsis, which makes 16 again.
    ui.SetRivalPill(true, 0.5f, "åbcdefghijklmnopq", 12500, 43, 100, 304, 42, true, 0);
    EXPECT_THAT(VisibleTexts(), ElementsAre("YOUR BEST", "ÅBCDEFGHIJKLMNO…", "12,500"));
    EXPECT_FLOAT_EQ(Find<Label>("RivalPill/Kicker").GetColor().a, 0.36f);
    ui.SetRivalPill(false, 0, "", 0, 0, 0, 0, 0, false, 0);
    EXPECT_THAT(VisibleTexts(), IsEmpty());
}

} // namespace
} // namespace tendrio::game
