/*
 * Drives the root through its public Show calls and taps, and compares the names and arguments of
 * the events that come out, in order. LISTEN picks the events a test records, and they are read
 * back through Heard or HeardOnTapping. Screen changes are recorded separately in screens, as
 * lines of the form from>to. Much of the flow is left to the root's listeners, so the tests play
 * that part by calling the next Show themselves, and some check what the root does when no one
 * answers.
 */
#include "game/core/race/ChallengerRace.h"
#include "game/core/sim/FenkSim.h"
#include "game/services/device/PlayerPrefsSaveService.h"
#include "tests/scenes/screens/ScreensTest.h"
#include "tests/support/ScreenQuery.h"

namespace tendrio::game {
namespace {

/// What the root itself adds to the views: which event a button ends in, the ways back, and the screen reports.
class Root : public ScreensTest {
protected:
    struct Tapping {
        const char* button;
        Lines events;
    };

    // Taps run on one live scene, so each step starts from what the step before left, and the
    // order of a list matters. The waiting covers buttons that appear late, such as the skip on
    // the revive card.
    void ExpectTaps(std::initializer_list<Tapping> steps) {
        for (const Tapping& step : steps) {
            Settle();
            WaitUntilTappable(step.button, 5);
            EXPECT_EQ(HeardOnTapping(step.button), step.events) << step.button;
        }
    }

    void ShowMenu() { ui.ShowMenu(GameMode::Endless, 0, 0); }
    void ShowGameOver() { ui.ShowGameOver(GameMode::Endless, 1482, 1250, 31, 2000, false, "fall"); }
    void ShowPrompt(bool required = false) { ui.ShowUsernamePrompt("Ada", "SE", true, 0, required, 50); }
    void ShowCustomize() { ui.ShowCustomize("Ada", "SE", TendrioColor::Blue, wallet, save, config); }
    void ShowRaceLobby() { ui.ShowRaceLobby("Ada", 500, 2, TendrioColor::Blue); }

    // Two rows with different roles: only Nova has a ghost and only Ada is the player's own,
    // editable row, which is why the tests expect a challenge to name nova.
    void FillBoard(LeaderboardTab tab, LeaderboardPeriod period) {
        const std::vector<LeaderboardEntry> rows{
            {.id = "nova", .displayName = "Nova", .value = 2210, .rank = 1, .hasGhost = true},
            {.id = "ada", .displayName = "Ada", .canEditProfile = true, .value = 1482, .rank = 2, .isSelf = true},
        };
        ui.SetLeaderboardRows(tab, period, std::make_shared<std::vector<LeaderboardEntry>>(rows));
        ui.RefreshLeaderboard(tab, period, std::nullopt);
    }

    // The simulation is built from the configuration and the race from the simulation, so config,
    // sim and race must stay in this order.
    GameConfig config = GameConfig::CreateDefault();
    std::shared_ptr<ISaveService> save = std::make_shared<PlayerPrefsSaveService>();
    FenkSim sim{FenkSim::GameViewWidth, FenkSim::GameViewHeight, config};
    ChallengerRace race{sim, {"Ada", "Nova", "Moss", "Pip"}, ChallengerRaceConfig{}};
};

TEST_F(Root, StartsWithNothingUpAndTheFadeLetsTapsThrough) {
    const GameObject& card = Find<OverlayController>("UI/Overlay").Card().Owner();
    for (const GameObject* panel : card.Children()) EXPECT_FALSE(panel->ActiveSelf()) << panel->Name();
    for (const char* panel : {"ChallengerPanel", "ChallengerRacePanel", "ChallengerRaceHud"})
        EXPECT_FALSE(Find(panel).ActiveSelf()) << panel;
    EXPECT_EQ(Find("ChallengerRaceHud").Parent(), Find("Hud").Parent());
    EXPECT_EQ(ScreenQuery::FindAll("ChallengerPanel").size(), 1u);

    LISTEN(OnStart), LISTEN(OnChallengerBack);
    ShowMenu();
    // The fade is well up at 0.6, yet the tap must still reach the menu's card.
    ui.SetFade(0.6f);
    Settle();
    EXPECT_EQ(HeardOnTapping("EndlessCard"), Lines{"OnStart"});
    ui.ShowChallenger("Ada", 10);
    ExpectTaps({{"ChallengerPanel/CloseButton", {"OnChallengerBack"}}});
    EXPECT_EQ(ScreenQuery::FindAll("ChallengerPanel").size(), 1u) << "found, not built again";
}

// The 20 calls must give only 15 lines. Silent are the hide, the menu shown again, the ready
// prompt after the ready card, the no-ads offer and the challenger result.
TEST_F(Root, ReportsEachChangeOfScreenOnce) {
    ShowMenu();
    ui.HideOverlay();
    ShowMenu();
    ui.ShowSettings({}, true, true);
    ui.ShowSettings({}, true, false);
    ui.ShowReady(GameMode::Endless, false);
    ui.ShowReadyPrompt(GameMode::Endless, "Go");
    ui.ShowPause(GameMode::Endless, {}, true);
    ui.ShowSpecialOffer(wallet, config, false, false, false, true);
    ui.ShowRevive(5, 100, nullptr);
    ShowGameOver();
    ui.ShowNoAdsOffer("$1", 1, 1, nullptr);
    ui.ShowChallengerUnlock(50, 0, nullptr);
    ui.ShowChallenger("Ada", 10);
    ui.SetChallengerOpponent("Nova", 20);
    ui.ShowChallengerResult(true, "Ada", 30, "Nova", 20);
    ShowRaceLobby();
    ui.ShowRaceResult(race, 1);
    ui.ShowVersusLobby();
    ui.ShowVersusResult(true, 2, 1, "Nova", false);
    EXPECT_EQ(screens->lines,
              (Lines{">main_menu!", "main_menu>credits", "credits>settings", "settings>game!", "game>pause",
                     "pause>special_offer!", "special_offer>revive!", "revive>game_over!",
                     "game_over>challenger_unlock", "challenger_unlock>challenger", "challenger>challenger_found!",
                     "challenger_found>challenger_race_lobby", "challenger_race_lobby>challenger_race_result!",
                     "challenger_race_result>pvp_lobby", "pvp_lobby>pvp_result!"}));

    // Without analytics the root still keeps track of its screen, but the recorder gets no new
    // line.
    ui.SetAnalytics(nullptr);
    ShowMenu();
    EXPECT_EQ(ui.CurrentScreen(), "main_menu");
    EXPECT_EQ(screens->lines.back(), "pvp_lobby>pvp_result!");
}

TEST_F(Root, AnyCardMayReplaceAnyOtherAtAnyMoment) {
    const std::pair<const char*, std::function<void()>> cards[] = {
        {"MenuPanel", [&] { ShowMenu(); }},
        {"ReadyPanel", [&] { ui.ShowReady(GameMode::Endless, false); }},
        {"PausePanel", [&] { ui.ShowPause(GameMode::Endless, {}, true); }},
        {"SettingsPanel", [&] { ui.ShowSettings({}, true, false); }},
        {"RevivePanel", [&] { ui.ShowRevive(5, 100, nullptr); }},
        {"GameOverPanel", [&] { ShowGameOver(); }},
        {"RateUsPanel", [&] { ui.ShowRateUs(0); }},
        {"SpecialOfferPanel", [&] { ui.ShowSpecialOffer(wallet, config, false, false, false, true); }},
        {"NoAdsOfferPanel", [&] { ui.ShowNoAdsOffer("$1", 1, 1, nullptr); }},
        {"LeaderboardPanel", [&] { ui.ShowLeaderboard(GameMode::Endless); }},
        {"UsernamePanel", [&] { ShowPrompt(); }},
        {"CustomizePanel", [&] { ShowCustomize(); }},
        {"ChallengerPanel", [&] { ui.ShowChallenger("Ada", 10); }},
        {"ChallengerUnlockPanel", [&] { ui.ShowChallengerUnlock(50, 0, nullptr); }},
        {"ChallengerResultPanel", [&] { ui.ShowChallengerResult(true, "Ada", 30, "Nova", 20); }},
        {"ChallengerRacePanel", [&] { ShowRaceLobby(); }},
        {"ChallengerRaceResultPanel", [&] { ui.ShowRaceResult(race, 1); }},
        {"VersusLobbyPanel", [&] { ui.ShowVersusLobby(); }},
        {"VersusResultPanel", [&] { ui.ShowVersusResult(true, 2, 1, "Nova", false); }},
    };
    // Names each listed card that is active, so a card left up beside the new one shows as an
    // extra entry.
    const auto activeCards = [&] {
        Lines names;
        for (const auto& [name, show] : cards) {
            if (Find(name).ActiveInHierarchy()) names.push_back(name);
        }
        return names;
    };
    // This loop checks nothing itself; it only replaces cards at awkward moments, from within the
    // same frame (0) to 20 frames in. Whatever damage that leaves is for the loop after it to
    // find, where each card is shown again and left to settle.
    for (const int frames : {0, 1, 7, 20}) {
        for (const auto& [name, show] : cards) {
            show();
            Step(frames);
        }
    }
    for (const auto& [name, show] : cards) {
        show();
        Settle();
        EXPECT_EQ(activeCards(), Lines{name});
        EXPECT_TRUE(IsShowing(name)) << name;
        CheckScreen(name);
    }
    // The scene goes when the menu has only just been shown, and settling afterwards runs whatever
    // is still pending without it.
    ShowMenu();
    host.Destroy();
    Settle();
}

TEST_F(Root, HudAndPauseButtons) {
    LISTEN(OnPause), LISTEN(OnResume), LISTEN(OnRetry), LISTEN(OnMainMenu), LISTEN(OnOpenCredits);
    LISTEN(OnHapticsToggled), LISTEN(OnSfxMuted), LISTEN(OnMusicMuted);
    LISTEN(OnSpecialOfferButtonTapped), LISTEN(OnSpecialOfferButtonExpired);
    ui.SetHudVisible(true);
    ui.ShowPauseButton(true);
    ui.ShowReady(GameMode::Endless, false);
    ui.ShowSpecialOfferButton(10);
    ExpectTaps({{"PauseButton", {"OnPause"}}, {"SpecialOfferButton/ButtonFace", {"OnSpecialOfferButtonTapped"}}});
    // Showing the button again replaces its 10 seconds with 1, short enough for the expiry to come
    // while settling.
    ui.ShowSpecialOfferButton(1);
    Settle();
    EXPECT_EQ(Heard(), Lines{"OnSpecialOfferButtonExpired"});

    ui.ShowPause(GameMode::Endless, {}, true);
    ExpectTaps({{"ResumeButton", {"OnResume"}},
                {"RestartButton", {"OnRetry"}},
                {"MenuButton", {"OnMainMenu"}},
                {"CreditsButton", {"OnOpenCredits"}},
                {"Haptics/Switch", {"OnHapticsToggled false"}},
                {"Sfx/MuteButton", {"OnSfxMuted true"}},
                {"Music/MuteButton", {"OnMusicMuted true"}}});
}

TEST_F(Root, SettingsButtons) {
    LISTEN(OnOpenCredits), LISTEN(OnOpenSettings), LISTEN(OnCloseSettings), LISTEN(OnHapticsToggled);
    LISTEN(OnSfxVolume), LISTEN(OnMusicVolume);
    ui.ShowSettings({}, false, false);
    Settle();
    // The exact volume depends on where the tap lands on the slider, so only its leading 0. is
    // fixed.
    EXPECT_THAT(HeardOnTapping("Sfx/Slider"), testing::ElementsAre(testing::StartsWith("OnSfxVolume 0.")));
    EXPECT_THAT(HeardOnTapping("Music/Slider"), testing::ElementsAre(testing::StartsWith("OnMusicVolume 0.")));
    // The order matters: the credits button brings up the back button, and going back brings up
    // the close button again. Haptics start off here, so the switch reports true.
    ExpectTaps({{"Haptics/Switch", {"OnHapticsToggled true"}},
                {"CreditsButton", {"OnOpenCredits"}},
                {"BackButton", {"OnOpenSettings"}},
                {"CloseButton", {"OnCloseSettings"}}});
}

TEST_F(Root, ReviveTellsADeclineFromATimeOut) {
    LISTEN(OnRevive), LISTEN(OnReviveDeclined);
    ui.ShowSpecialOfferButton(60);
    ui.ShowRevive(9, 100, nullptr);
    EXPECT_FALSE(Find("SpecialOfferButton").ActiveSelf());
    ExpectTaps({{"ReviveButton", {"OnRevive"}}});
    // The hide ends the answered offer, so that the next call starts a new one with its own
    // countdown.
    ui.HideOverlay();
    ui.ShowRevive(9, 100, nullptr);
    ExpectTaps({{"ReviveSkip", {"OnReviveDeclined true"}}});

    // Ticks are listened to only from here, since the long wait for the skip button above would
    // have put them among the tapped events.
    LISTEN(OnReviveTick);
    ui.HideOverlay();
    // Three seconds give ticks at 2 and 1 but none at 3 or 0; the end is told by the decline.
    ui.ShowRevive(3, 100, nullptr);
    Wait(3.5f);
    EXPECT_EQ(Heard(), (Lines{"OnReviveTick 2", "OnReviveTick 1", "OnReviveDeclined false"}));
}

TEST_F(Root, EachBoardAsksForItsRowsAndNamesItsScreen) {
    LISTEN(OnRequestLeaderboardTab), LISTEN(OnLeaderboardTab), LISTEN(OnLeaderboardPeriod), LISTEN(OnChallenge);
    LISTEN(OnEditUsername), LISTEN(OnRetry), LISTEN(OnMainMenu), LISTEN(OnOpenLeaderboard);
    ui.SetChallengeEnabled(true);
    ShowGameOver();
    // The figures are the tab, then the period. The card asks for its rows as soon as it is shown.
    EXPECT_EQ(Heard(), Lines{"OnRequestLeaderboardTab 0 0"});
    FillBoard(LeaderboardTab::Run, LeaderboardPeriod::Weekly);
    // Choices add up along the list: the toggle moves the period to 1, so the stars tab then asks
    // for 1 1 and not 1 0. The event that follows a request also names the screen the choice was
    // made on.
    ExpectTaps({{"EditName", {"OnEditUsername game_over"}},
                {"Challenge", {"OnChallenge nova"}},
                {"PeriodToggle", {"OnRequestLeaderboardTab 0 1", "OnLeaderboardPeriod 1 game_over"}},
                {"Board/Stars", {"OnRequestLeaderboardTab 1 1", "OnLeaderboardTab 1 game_over"}},
                {"RetryButton", {"OnRetry"}},
                {"MenuButton", {"OnMainMenu"}},
                {"RanksButton", {"OnOpenLeaderboard 0"}}});

    // The full leaderboard starts at 0 0 again although the game over board was left at 1 1.
    ui.ShowLeaderboard(GameMode::TimeTrial);
    EXPECT_EQ(Heard(), Lines{"OnRequestLeaderboardTab 0 0"});
    ExpectTaps({{"EditName", {"OnEditUsername leaderboard"}},
                {"LeaderboardPanel/Stars", {"OnRequestLeaderboardTab 1 0", "OnLeaderboardTab 1 leaderboard"}},
                {"Global", {"OnRequestLeaderboardTab 1 1", "OnLeaderboardPeriod 1 leaderboard"}},
                {"BackButton", {"OnMainMenu"}}});
}

TEST_F(Root, TheUsernamePromptGoesBackToWhereItCameFrom) {
    LISTEN(OnRequestLeaderboardTab), LISTEN(OnMainMenu);
    ui.ShowLeaderboard(LeaderboardTab::Stars);
    ShowPrompt();
    EXPECT_EQ(ui.UsernamePromptSource(), "leaderboard");
    // A board asks for its rows when it is shown, so this request tells which tab came back: 1,
    // the stars tab that was open before the prompt.
    ExpectTaps({{"BackButton", {"OnRequestLeaderboardTab 1 0"}}});
    // The tap has used up the way back, so a second return finds nothing.
    EXPECT_FALSE(ui.TryReturnFromUsernamePrompt());

    ShowGameOver();
    ShowPrompt();
    ExpectTaps({{"BackButton", {"OnRequestLeaderboardTab 0 0"}}});
    EXPECT_THAT(VisibleTexts(), testing::Contains(testing::AnyOf("1482", "1,482"))) << "with no count-up";
    EXPECT_EQ(screens->lines.back(), "username_prompt>game_over");

    ShowCustomize();
    ShowPrompt();
    EXPECT_TRUE(ui.TryReturnFromUsernamePrompt());
    EXPECT_EQ(ui.CurrentScreen(), "customize");

    ShowMenu();
    ShowPrompt();
    ExpectTaps({{"BackButton", {"OnMainMenu"}}});
}

TEST_F(Root, ARequiredProfileCanOnlyBeSubmitted) {
    LISTEN(OnSubmitUsername), LISTEN(OnUnlockGemLanded);
    ShowPrompt(true);
    // Resetting the prompt's state must not lift the requirement, which is gone once the prompt is
    // hidden.
    ui.ResetUsernameState("Ada", "SE", true, 0, 50);
    EXPECT_TRUE(ui.RequiredProfileSetupVisible());
    Settle();
    EXPECT_FALSE(CanTap("UsernamePanel/BackButton"));
    TypeInto("UsernameInput", "Grace");
    // The event carries the typed name and the "SE" the prompt was opened with. Gem landings are
    // listened to as well, so the exact list also proves that none came with this tap.
    ExpectTaps({{"ConfirmButton", {"OnSubmitUsername Grace SE"}}});
    ui.HideUsernamePrompt();
    EXPECT_FALSE(ui.RequiredProfileSetupVisible());
}

TEST_F(Root, RateUsAndCustomizeLeadBackToTheMenu) {
    LISTEN(OnRateUsSkipped), LISTEN(OnRateUsSubmitted), LISTEN(OnRateUsClosed);
    LISTEN(OnCustomizeSkinSelected), LISTEN(OnCustomizeClosed);
    // Waits 3 seconds after the tap, so that events that come late, once a card has closed itself,
    // are in the list too.
    const auto heardAfterTapping = [&](const char* button) {
        Settle();
        Tap(button);
        Wait(3);
        return Heard();
    };
    ui.ShowRateUs(0);
    EXPECT_EQ(heardAfterTapping("LaterButton"), (Lines{"OnRateUsSkipped", "OnRateUsClosed"}));
    EXPECT_EQ(screens->lines.back(), "rate_us>main_menu!");

    wallet->Add(Currency::Star, 500);
    ShowCustomize();
    heardAfterTapping("CustomizePanel/Slot2");
    EXPECT_EQ(heardAfterTapping("ApplyButton"), Lines{"OnCustomizeSkinSelected 2"});
    EXPECT_EQ(heardAfterTapping("CloseButton"), Lines{"OnCustomizeClosed"});
    EXPECT_TRUE(IsShowing("MenuPanel"));

    // This listener shows another card from inside the close event; the root must then leave it up
    // instead of covering it with the menu.
    ui.OnRateUsClosed.Subscribe([&] { ShowGameOver(); });
    ui.ShowRateUs(2);
    EXPECT_EQ(heardAfterTapping("RateButton"), (Lines{"OnRateUsSubmitted 2 false", "OnRateUsClosed"}));
    EXPECT_EQ(ui.CurrentScreen(), "game_over");
}

TEST_F(Root, OfferButtons) {
    LISTEN(OnSpecialOfferBuyRevive), LISTEN(OnSpecialOfferBuyShield), LISTEN(OnSpecialOfferBuyEnergyBoost);
    LISTEN(OnSpecialOfferWatchAd), LISTEN(OnSpecialOfferClosed);
    LISTEN(OnNoAdsOfferBuy), LISTEN(OnNoAdsOfferClosed), LISTEN(OnNoAdsOfferHidden);
    // Enough stars that no row is refused for its price, so each tap reaches its buy event.
    wallet->Add(Currency::Star, 10'000);
    ui.ShowSpecialOffer(wallet, config, false, false, false, true);
    ExpectTaps({{"Row_Revive/BuyButton", {"OnSpecialOfferBuyRevive"}},
                {"Row_Shield/BuyButton", {"OnSpecialOfferBuyShield"}},
                {"Row_Energy/BuyButton", {"OnSpecialOfferBuyEnergyBoost"}},
                {"CollectAllButton", {"OnSpecialOfferWatchAd"}},
                {"CloseButton", {"OnSpecialOfferClosed"}}});

    EXPECT_TRUE(ui.ShowNoAdsOffer("$2.99", 1000, 50, nullptr));
    // Neither tap takes the offer down: it stays visible until the menu replaces it, and that
    // replacement is what raises the hidden event.
    ExpectTaps({{"CloseButton", {"OnNoAdsOfferClosed"}}, {"BuyButton", {"OnNoAdsOfferBuy"}}});
    EXPECT_TRUE(ui.NoAdsOfferVisible());
    ShowMenu();
    EXPECT_EQ(Heard(), Lines{"OnNoAdsOfferHidden"});
    EXPECT_FALSE(ui.NoAdsOfferVisible());
}

TEST_F(Root, ChallengerButtons) {
    LISTEN(OnChallengerStart), LISTEN(OnChallengerBack), LISTEN(OnChallengerUnlock), LISTEN(OnChallengerUnlockClosed);
    LISTEN(OnChallengerContinue), LISTEN(OnUnlockGemLanded);
    ui.ShowChallengerUnlock(50, 100, nullptr);
    ExpectTaps({{"CloseButton", {"OnChallengerUnlockClosed"}}, {"UnlockButton", {"OnChallengerUnlock"}}});
    ui.PlayChallengerSpend(100, 50);
    Settle();
    EXPECT_EQ(Heard(), Lines(7, "OnUnlockGemLanded"));

    ui.ShowChallenger("Ada", 10);
    ExpectTaps({{"CloseButton", {"OnChallengerBack"}}, {"FindButton", {"OnChallengerStart"}}});
    ui.ShowChallengerResult(true, "Ada", 30, "Nova", 20);
    ExpectTaps({{"ContinueButton", {"OnChallengerContinue"}}});
}

TEST_F(Root, RaceButtonsHideTheirPanelFirst) {
    LISTEN(OnRaceFind), LISTEN(OnRaceBack), LISTEN(OnRaceContinue), LISTEN(OnRaceMenu), LISTEN(OnRacePause);
    ShowRaceLobby();
    ExpectTaps({{"BackButton", {"OnRaceBack"}}});
    EXPECT_FALSE(IsShowing("ChallengerRacePanel"));
    ShowRaceLobby();
    ExpectTaps({{"FindButton", {"OnRaceFind"}}});

    ui.HideOverlay();
    ui.SetRaceHud(&race, false);
    ExpectTaps({{"ChallengerRaceHud/PauseButton", {"OnRacePause"}}});
    // The result must be shown again for each button, because either tap hides it.
    for (const Tapping& step : {Tapping{"ContinueButton", {"OnRaceContinue"}}, Tapping{"MenuButton", {"OnRaceMenu"}}}) {
        ui.ShowRaceResult(race, 1);
        EXPECT_FALSE(IsShowing("ChallengerRaceHud"));
        ExpectTaps({step});
        EXPECT_FALSE(IsShowing("ChallengerRaceResultPanel"));
    }
}

TEST_F(Root, RaceScreensFindTheirOwnWayWhenNobodyListens) {
    LISTEN(OnChallengerBack);
    ui.ShowRaceResult(race, 1);
    // No one listens to the race events here, so continue leads to the lobby by itself, and the
    // lobby's back button ends in the challenger's own back event.
    ExpectTaps({{"ContinueButton", {}}, {"ChallengerRacePanel/BackButton", {"OnChallengerBack"}}});
    EXPECT_TRUE(Find("MenuPanel").ActiveInHierarchy());
    // The menu panel comes up without a change of screen name, which stays that of the lobby.
    EXPECT_EQ(ui.CurrentScreen(), "challenger_race_lobby");

    ui.ShowRaceResult(race, 1);
    ExpectTaps({{"MenuButton", {}}});
    EXPECT_TRUE(Find("MenuPanel").ActiveInHierarchy());
}

TEST_F(Root, VersusButtons) {
    LISTEN(OnCreateRoom), LISTEN(OnJoinRoom), LISTEN(OnLeaveVersus), LISTEN(OnReady), LISTEN(OnVersusSelectMode);
    ui.ShowVersusLobby();
    ui.SetVersusMode(GameMode::Endless, true);
    Settle();
    TypeInto("CodeInput", "ABCD");
    ExpectTaps({{"TimeTab", {"OnVersusSelectMode 1"}},
                {"JoinButton", {"OnJoinRoom ABCD"}},
                {"CreateButton", {"OnCreateRoom"}}});
    ui.SetVersusRoomCode("ABCD");
    ui.SetVersusOpponentJoined("Nova", "ENDLESS");
    ExpectTaps({{"ReadyButton", {"OnReady"}}, {"BackButton", {"OnLeaveVersus"}}});

    // After a match the same two events serve again: another round is a ready, and leaving is the
    // same as backing out of the lobby.
    ui.ShowVersusResult(true, 2, 1, "Nova", false);
    ExpectTaps({{"AgainButton", {"OnReady"}}, {"LeaveButton", {"OnLeaveVersus"}}});
}

} // namespace
} // namespace tendrio::game
