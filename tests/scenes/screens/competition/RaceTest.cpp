/*
 * Drives the race's lobby, HUD and result card with a staged race in place of a running one. A
 * test sets the racers' distances, pushes the race into the HUD through the root and reads the
 * labels back; nothing refreshes the HUD between pushes, so each change of the race needs another.
 * Racer 0 is the player, and the bots' labels count from 0 after him. Rects on the screen count y
 * up from the bottom while the marker and label calls count it down from the top, hence the many 1
 * - y.
 */
#include "game/ui/competition/challenger/ChallengerView.h"
#include "game/ui/competition/race/ChallengerRaceHudView.h"
#include "game/ui/competition/race/ChallengerRaceLobbyView.h"
#include "game/ui/competition/race/ChallengerRaceResultView.h"
#include "game/ui/kit/UiKit.h"
#include "platform/graphics/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/main/Allocations.h"
#include "tests/scenes/screens/ScreensTest.h"
#include "tests/scenes/screens/competition/Poses.h"
#include "tests/support/StagedRace.h"

namespace tendrio::game {
namespace {

class Race : public ScreensTest {
protected:
    void OpenLobby(std::string_view name = "Ann") { ui.ShowRaceLobby(name, 1500, 3, TendrioColor::Blue); }
    void ShowHud(bool paused = false) { ui.SetRaceHud(&staged.Race(), paused); }
    // The prefix keeps the lookup inside the HUD, as names such as Message could occur on other
    // cards.
    std::string HudText(const std::string& path) const { return Find<Label>("ChallengerRaceHud/" + path).Text(); }

    StagedRace staged{{"Ann", "Nova", "Rook", "Ada"}};
};

TEST_F(Race, TheLobbyWalksFromIdleToAFullField) {
    LISTEN(OnRaceFind);
    LISTEN(OnRaceBack);
    OpenLobby("you");
    Settle();
    EXPECT_EQ(TextOf("Racer0/Name"), "YOU");
    EXPECT_EQ(TextOf("ChallengerRacePanel/Distance"), "1,500 m · FIRST TO THE FINISH");
    EXPECT_EQ(HeardOnTapping("FindButton"), Lines{"OnRaceFind"});

    ui.RaceSearching();
    ui.RaceOpponentFound(2, "Rook", TendrioColor::Silver);
    // A field has places 0 to 3, so a racer at 4 has to be ignored.
    ui.RaceOpponentFound(4, "Nobody", TendrioColor::Silver);
    Wait(0.5f);
    EXPECT_FALSE(CanTap("FindButton"));
    EXPECT_EQ(Find<Label>("Racer2/Name").GetColor().a, 1);
    // A place whose racer has not been found yet stays faded, while a found one is opaque.
    EXPECT_LT(Find<Label>("Racer1/Name").GetColor().a, 1);

    // The first name belongs to the player's own place and is not used. The list is shorter than
    // the field: Rook stays from his earlier reveal, and the last place keeps its dots.
    ui.RaceFound(Lines{"Ignored", "Nova"}, {});
    EXPECT_THAT(VisibleTexts(), testing::IsSupersetOf({"RACERS READY", "YOU", "Nova", "Rook", "• • •", "GET READY"}));
    EXPECT_EQ(HeardOnTapping("BackButton"), Lines{"OnRaceBack"});

    // A new opening forgets the racers found before.
    OpenLobby();
    Settle();
    EXPECT_EQ(TextOf("Racer1/Name"), "• • •");
    EXPECT_EQ(HeardOnTapping("FindButton"), Lines{"OnRaceFind"});
}

TEST_F(Race, AnUnchangedFrameOfTheHudAllocatesNothing) {
    // Sixteen letters are one more than common standard libraries keep inside a std::string, so a
    // needless copy of the name would show up as an allocation there.
    StagedRace closing{{"Ann", "SixteenLettersOK", "Rook", "Ada"}};
    closing.MoveTo({1400, 1420, 900, 800}, 80);
    const auto pushFrame = [&] {
        ui.SetRaceHud(&closing.Race(), false, "YOU TOOK THE LEAD!");
        ui.SetRaceLocalMarker(true, 0.5f, 0.5f, false, 1);
        ui.SetRaceBotLabel(0, true, "SixteenLettersOK", 0.3f, 0.6f, std::nullopt, 1);
        ui.SetRaceFinishLine(true, 0.8f, 100, false);
    };
    // The first push may allocate, as it builds texts and widgets; the count is taken on an
    // identical second one.
    pushFrame();
    EXPECT_EQ(CountAllocations(pushFrame), 0);
}

TEST_F(Race, CardsComeToRestHoweverTheirEntranceIsCut) {
    staged.MoveTo({1600, 1700, 1550, 1520}, 90);
    // The lobby is listed twice because a full field rests in other poses than an idle lobby, so
    // each way of opening gets its own resting poses.
    const std::pair<std::string, std::function<void()>> cards[] = {
        {"ChallengerRacePanel", [&] { OpenLobby(); }},
        {"ChallengerRacePanel",
         [&] {
             OpenLobby();
             ui.RaceSearching();
             ui.RaceOpponentFound(1, "Nova", TendrioColor::Orange);
             ui.RaceFound(Lines{"Ann", "Nova", "Rook", "Ada"}, {});
         }},
        {"ChallengerRaceResultPanel", [&] { ui.ShowRaceResult(staged.Race(), 0); }},
    };
    for (const auto& [name, open] : cards) {
        open();
        Settle();
        const auto rest = PosesIn(Find(name));
        for (int frames = 0; frames < 50; frames += 7) {
            SCOPED_TRACE(fmt::format("{} cut after {} frames", name, frames));
            open();
            Step(frames);
            ui.HideOverlay();
            // No frame passes after the hiding, so the hiding itself has to put every child in its
            // place.
            EXPECT_EQ(PosesIn(Find(name)), rest);

            // Here the card is opened again over its own running entrance, without being hidden in
            // between.
            open();
            Step(frames);
            open();
            Wait(1);
            EXPECT_EQ(PosesIn(Find(name)), rest);
        }
        // Leaves an entrance running, so the next card opens on top of it and, after the last one,
        // the screens are destroyed in the middle of it.
        open();
        Step(10);
    }
    host.Destroy();
    Settle();
}

TEST_F(Race, TheHudTellsTheGapAndWhatIsHappening) {
    ShowHud();
    EXPECT_EQ(HudText("Gap"), "GET READY");

    // The moments run in order on one race, so what finished in an earlier one stays finished.
    // Halves of a metre go to the even number: a lead of 2.5 reads 2 M, and 3.5 behind reads 4 M.
    // Once the leader is home the gap is measured to the finish instead. The final stretch begins
    // at exactly 150 m left, so 1349 has no message and 1350 has one. Nova finished earlier, which
    // keeps the player second when their distances are equal.
    const struct {
        PerRacer<float> metres;
        std::string place, gap, message;
    } moments[] = {
        {{102.5f, 100, 50, 20}, "1 / 4", "LEADING BY 2 M", ""},
        {{200, 260, 203.5f, 20}, "3 / 4", "4 M BEHIND #2", ""},
        {{1349, 1500, 300, 20}, "2 / 4", "151 M TO THE FINISH", ""},
        {{1350, 1500, 300, 20}, "2 / 4", "150 M TO THE FINISH", "FINAL STRETCH: 150 M"},
        {{1500, 1500, 300, 20}, "2 / 4", "FINISHED!", "YOU FINISHED #2\nTHE REST ARE ON THEIR WAY"},
        {{1500, 1500, 1500, 1500}, "2 / 4", "FINISHED!", ""},
    };
    for (const auto& moment : moments) {
        staged.MoveTo(moment.metres);
        ShowHud();
        EXPECT_EQ((Lines{HudText("YourPosition/Place"), HudText("Gap"), HudText("Message")}),
                  (Lines{moment.place, moment.gap, moment.message}));
    }
    // The rows follow the ranking and not the racers' numbers: Nova is racer 1 but stands in row
    // 0.
    EXPECT_EQ((Lines{HudText("Name0"), HudText("Name1"), HudText("Progress1")}), (Lines{"Nova", "YOU", "DONE"}));
}

TEST_F(Race, TheLongestMessageAndItsPlateStayInTheViewBesideTheStandings) {
    staged.MoveTo({1500, 1500, 300, 20});
    ShowHud();
    // The bounds below mean something only while the longest message is up, so the test ends here
    // if it is not.
    ASSERT_THAT(HudText("Message"), testing::HasSubstr("THE REST ARE ON THEIR WAY"));
    ASSERT_TRUE(IsShowing("MessagePlate"));
    const Rect view = RectTransform::Of(Find("ChallengerRaceHud")).ScreenBounds();
    const Rect board = RectTransform::Of(Find("ChallengerRaceHud/Standings")).ScreenBounds();
    for (const char* piece : {"MessagePlate", "ChallengerRaceHud/Message"}) {
        SCOPED_TRACE(piece);
        const Rect rect = RectTransform::Of(Find(piece)).ScreenBounds();
        EXPECT_GT(rect.x, view.x);
        // The standings are on the right, so the message has to end before their left edge.
        EXPECT_LT(rect.Max().x, board.x);
    }
    EXPECT_THAT(ClippedLabels(std::array<std::string, 1>{"ChallengerRaceHud/Message"}), testing::IsEmpty());
}

TEST_F(Race, ARespawnOutranksTheFinalStretchAndAPauseOutranksBoth) {
    LISTEN(OnRacePause);
    // With 100 m to go the final stretch would have its message, which gives the respawn something
    // to outrank.
    staged.MoveTo({1400, 10, 10, 10});
    staged.Crash(0);
    ShowHud();
    ui.SetRaceLocalMarker(true, 0.5f, 0.5f, true, 1);
    EXPECT_EQ(HudText("Message"), "BACK IN THE RACE IN 3");
    EXPECT_EQ(TextOf("YouMarker"), "YOU • BACK");
    EXPECT_EQ(HeardOnTapping("ChallengerRaceHud/PauseButton"), Lines{"OnRacePause"});

    // A pause empties the message and also takes away the marker placed before it.
    ShowHud(true);
    EXPECT_EQ(HudText("Message"), "");
    EXPECT_FALSE(IsShowing("YouMarker"));
}

TEST_F(Race, TagsKeepOffTheStandingsAndTheBannerFadesBeyondTheEdge) {
    ShowHud();
    const Rect board = Find<ChallengerRaceHudView>("ChallengerRaceHud").GetStandingsViewportRect();
    // A point in the middle of the standings, turned over to count from the top.
    ui.SetRaceBotLabel(0, true, "Nova", board.Center().x, 1 - board.Center().y, {}, 1);
    ui.SetRaceBotLabel(1, true, "Rook", 0.5f, 0.7f, {}, 1);
    // Four racers leave three bots, 0 to 2, so this call has no label to fill and must do no harm.
    ui.SetRaceBotLabel(3, true, "Nobody", 0.5f, 0.7f, {}, 1);
    EXPECT_FALSE(IsShowing("BotLabel0"));
    EXPECT_TRUE(IsShowing("BotLabel1"));
    EXPECT_FLOAT_EQ(ui.GetRaceEdgeMarkerX(2, false), 0.75f);
    // With the flag set the marker is held 0.08 to the left of the standings.
    EXPECT_FLOAT_EQ(ui.GetRaceEdgeMarkerX(2, true), board.x - 0.08f);

    // The banner is whole inside the view, at half strength 0.06 beyond the edge, and gone by 0.2
    // beyond it.
    for (const auto [y01, alpha] : {std::pair{0.5f, 1.f}, {-0.06f, 0.5f}, {1.2f, 0.f}}) {
        ui.SetRaceFinishLine(true, y01, 0, false);
        EXPECT_NEAR(Find<CanvasGroup>("FinishLine").Alpha(), alpha, 1e-4) << y01;
    }
}

TEST_F(Race, TheStandingsMakeWayForTheHeroAndATagKeepsOffTheFinishBanner) {
    ShowHud();
    const Rect board = Find<ChallengerRaceHudView>("ChallengerRaceHud").GetStandingsViewportRect();
    // The alpha is read straight after the call, so the standings have to follow the hero's place
    // without waiting for a frame.
    const auto standingsWith = [&](Vector2 hero) {
        ui.SetRaceLocalMarker(true, hero.x, hero.y, false, 1);
        return Find<CanvasGroup>("Standings").Alpha();
    };
    // A trace while the hero is under them, whole when he is far, and fading in between.
    EXPECT_NEAR(standingsWith({board.Center().x, 1 - board.Center().y}), 0.12f, 1e-3);
    EXPECT_NEAR(standingsWith({0.2f, 0.8f}), 1, 1e-3);
    const float beside = standingsWith({board.x - 0.1f, 1 - board.Center().y});
    EXPECT_GT(beside, 0.12f);
    EXPECT_LT(beside, 1);

    // A racer just below the line would have its tag in the banner.
    ui.SetRaceFinishLine(true, 0.5f, 0, false);
    // The racer is 0.02 below the line, so a tag at its usual height above him would run into the
    // banner. The long name makes the tag wide.
    ui.SetRaceBotLabel(1, true, "WanderingWombat9", 0.5f, 0.52f, {}, 1);
    // A hidden tag would pass the overlap check without proving anything.
    ASSERT_TRUE(IsShowing("BotLabel1"));
    const Rect banner = Find<RectTransform>("FinishLine").ScreenBounds();
    const Rect tag = Find<RectTransform>("BotLabel1").ScreenBounds().Intersection(banner);
    // Rects that merely touch, or miss each other on one axis, do not count as overlapping.
    EXPECT_FALSE(tag.width > 0 && tag.height > 0);
}

TEST_F(Race, ABotTagStandsThirtyUnitsFromItsPointAndKeepsOffNothingButTheStandings) {
    ShowHud();
    // The player's place is shown within the standings' panel; beside that a tag shows.
    const Rect board = Find<ChallengerRaceHudView>("ChallengerRaceHud").GetStandingsViewportRect();
    const Rect block = RectTransform::Of(Find("ChallengerRaceHud/YourPosition")).ScreenBounds();
    // Level with the place block, but a fifth of the view to the left of the standings.
    const Vector2 beside{board.x - 0.2f, block.Center().y / Screen::Size().y};
    ui.SetRaceBotLabel(0, true, "Nova", beside.x, 1 - beside.y, {}, 1);
    EXPECT_TRUE(Find("BotLabel0").ActiveSelf());
    const Vector2 onThePlace{block.Center().x / Screen::Size().x, beside.y};
    ui.SetRaceBotLabel(2, true, "Kite", onThePlace.x, 1 - onThePlace.y, {}, 1);
    EXPECT_FALSE(Find("BotLabel2").ActiveSelf());

    // Without room above its point a tag hangs below it, as far as it would stand above. Up there it may hang across
    // the track, and give way, but it is placed all the same.
    for (const auto [y01, lift] : {std::pair{0.1f, -30.f}, {0.15f, 30.f}, {0.6f, 30.f}}) {
        ui.SetRaceBotLabel(1, true, "Rook", 0.4f, y01, {}, 1);
        // The tag changes sides somewhere between 0.1 and 0.15 from the top: the first point has
        // it below, the second already above.
        EXPECT_FLOAT_EQ(RectTransform::Of(Find("BotLabel1")).AnchoredPosition().y, lift * UiKit::K) << y01;
    }
    EXPECT_TRUE(Find("BotLabel1").ActiveSelf());
}

TEST_F(Race, ATagThatWouldHangAcrossTheStandingsOrTheRacesWordsGivesWay) {
    staged.MoveTo({100, 90, 80, 70});
    // The crash puts a message up, as there have to be words for a tag to collide with.
    staged.Crash(0);
    ShowHud();
    ASSERT_EQ(HudText("Message"), "BACK IN THE RACE IN 3");
    // Turns a HUD widget's pixel bounds into fractions of the screen, still counted from the
    // bottom.
    const auto viewportRectOf = [&](std::string_view path) {
        const Rect pixels =
            RectTransform::Of(Find(std::string("ChallengerRaceHud/") + std::string(path))).ScreenBounds();
        return Rect{pixels.x / Screen::Size().x, pixels.y / Screen::Size().y, pixels.width / Screen::Size().x,
                    pixels.height / Screen::Size().y};
    };
    // Each point lies clear of the standings, but the tag, thirty units above it, would not.
    const Rect board = viewportRectOf("Standings");
    const Rect words = viewportRectOf("Message");
    // The first two points lie 0.03 under the lower edge of the standings and of the message, so a
    // tag above them reaches in. The third has free space around it.
    const std::pair<Vector2, bool> cases[] = {
        {{board.Center().x, board.y - 0.03f}, false},
        {{words.Center().x, words.y - 0.03f}, false},
        {{0.3f, 0.4f}, true},
    };
    for (const auto& [point, shown] : cases) {
        ui.SetRaceBotLabel(0, true, "Nova", point.x, 1 - point.y, {}, 1);
        ui.SetRaceLocalMarker(true, point.x, 1 - point.y, false, 1);
        // The tags are judged after another push of the HUD, so a refresh must not bring back one
        // that gave way.
        ShowHud();
        EXPECT_EQ(Find("BotLabel0").ActiveSelf(), shown) << point.x << ", " << point.y;
        EXPECT_EQ(Find("YouMarker").ActiveSelf(), shown) << point.x << ", " << point.y;
    }
}

TEST_F(Race, TheResultRanksTheFieldAndMarksThePlayer) {
    LISTEN(OnRaceContinue);
    LISTEN(OnRaceMenu);
    // Each move adds its seconds to the clock: Nova is home at 90, Ada at 92, the player at 95.5
    // and Rook at 125.5. The player is thus third, 5.50 s behind the first.
    staged.MoveTo({0, 1500, 0, 0}, 90);
    staged.MoveTo({0, 1500, 0, 1500}, 2);
    staged.MoveTo({1500, 1500, 0, 1500}, 3.5f);
    staged.MoveTo({1500, 1500, 1500, 1500}, 30);
    ui.ShowRaceResult(staged.Race(), 3);
    Settle();
    // The order matters here: the headline, then place, name and time row by row, then the
    // buttons.
    EXPECT_THAT(VisibleTexts(), testing::ElementsAre("YOU FINISHED #3", "+5.50s TO FIRST · 1,500 m", "1", "Nova",
                                                     "1:30.00", "2", "Ada", "1:32.00", "3", "Ann (YOU)", "1:35.50", "4",
                                                     "Rook", "2:05.50", "CONTINUE", "MAIN MENU"));
    EXPECT_EQ(HeardOnTapping("ContinueButton"), Lines{"OnRaceContinue"});

    // Without a name the player's row has only its mark. He runs on to 1800, yet the card still
    // gives the race's length of 1,500 m.
    StagedRace won({"", "Nova", "Rook", "Ada"});
    won.MoveTo({1800, 1700, 1600, 1500}, 90);
    ui.ShowRaceResult(won.Race(), 3);
    Settle();
    EXPECT_THAT(VisibleTexts(), testing::IsSupersetOf({"VICTORY", "1,500 m · WINS 3", "(YOU)"}));
    EXPECT_EQ(HeardOnTapping("MenuButton"), Lines{"OnRaceMenu"});
}

// Splitting first would turn 59.996 into 0 minutes and 60.00 seconds. Rounded to hundredths
// beforehand it is 60.00, which splits into 1:00.00.
TEST(RaceTime, IsRoundedBeforeItIsSplit) {
    const std::pair<float, std::string> cases[] = {
        {83.456f, "1:23.46"}, {5, "0:05.00"}, {125, "2:05.00"}, {59.994f, "0:59.99"}, {59.996f, "1:00.00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ChallengerRaceResultView::FormatTime(seconds), text);
}

TEST_F(Race, AViewFindsItsWidgetsByNameAndDoesWithoutTheRest) {
    RectTransform& panel = ui.Rt().AddChild("Bare").Stretch();
    // The button is nested one level down and its name is in lower case, so the view has to search
    // deeply and without regard to case.
    RectTransform& back = panel.AddChild("Corner").AddChild("closebtn");
    back.Add<Image>();
    back.Add<Button>();
    const Label& title = panel.AddChild("TITLE").Place(anchor::Top, {}, {800, 100}).Add<Label>();
    // Added after the children, so they are there for the view to find.
    auto& lobby = panel.Add<ChallengerRaceLobbyView>();
    // The event belongs to this view and not to the root, so the LISTEN macro does not apply.
    Listen(lobby.OnBack, "back");

    // Switching the view off and on must not connect the button twice; the single "back" below
    // shows it.
    lobby.SetActive(false);
    lobby.SetActive(true);
    // The panel has no plates, distance label or find button, and these calls have to pass over
    // what is absent.
    lobby.Populate("Ann", 1500, 0, TendrioColor::Blue);
    lobby.Searching();
    lobby.RevealOpponent(1, "Nova", TendrioColor::Pink);
    Settle();
    EXPECT_EQ(title.Text(), "FOUR RACER RACE");
    EXPECT_EQ(HeardOnTapping("closebtn"), Lines{"back"});
}

TEST_F(Race, ArtIsCopiedFromTheChallengerLobbyOnce) {
    auto& lobby = Find<ChallengerRaceLobbyView>("ChallengerRacePanel");
    const auto& challenger = Find<ChallengerView>("ChallengerPanel");
    Image& plate = Find<Image>("Racer2");
    // A call without a source must not use up the one copy, or the next call would bring nothing.
    lobby.CopyOriginalArt(nullptr, nullptr);
    lobby.CopyOriginalArt(&challenger, nullptr);
    EXPECT_EQ(plate.GetSprite(), Find<Image>("MyPlate").GetSprite());

    // Clearing the sprite shows whether a later call copies again: it has to stay empty.
    plate.SetSprite(nullptr);
    lobby.CopyOriginalArt(&challenger, nullptr);
    EXPECT_EQ(plate.GetSprite(), nullptr);
}

} // namespace
} // namespace tendrio::game
