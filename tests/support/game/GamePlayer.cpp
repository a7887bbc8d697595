/*
 * Drives the whole game the way a player would, from launch through menus to the end of a run. The
 * launch methods build a launcher that installs the game or the app, runs beforeStart and names
 * the first scene. StartRun, Drop, PlayUntil and Die then follow one run in that order. They read
 * the state of the simulation through Driver and act only by pointer, so the game scene must be
 * up.
 */
#include "tests/support/game/GamePlayer.h"

#include "app/startup/Level.h"
#include "game/driver/Collaborators.h"
#include "game/driver/setup/SplashLoader.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Input.h"
#include "platform/scene/Scenes.h"
#include "scenes/app/AppScenes.h"
#include "tests/support/ScreenQuery.h"

namespace tendrio {

using game::GameState;

void GamePlayer::GivenRuns(int count) {
    save.SetLifetimeRuns(count);
    save.SetCompletedRuns(count);
}

std::string GamePlayer::Install() {
    std::string firstScene = scenes::InstallGame(options);
    if (beforeStart) beforeStart();
    return firstScene;
}

void GamePlayer::LaunchFromTheStart() {
    // Only installing tells which scene comes first, so the first launch finds that done already.
    const std::string firstScene = Install();
    Launch({[this, installed = true]() mutable {
                // The exchange gives true on the first call, which skips the install, and false
                // later, so a further run of this launcher installs again.
                if (!std::exchange(installed, false)) Install();
            },
            firstScene});
}

void GamePlayer::LaunchGame() {
    Launch({[this] { Install(); }, game::GameSceneName});
}

void GamePlayer::LaunchToMenu() {
    save.SetIntroSeen(true);
    save.SetTutorialDone(true);
    LaunchGame();
    WaitUntilTappable("EndlessCard");
}

TestCloud& GamePlayer::Cloud() {
    if (!_cloud) _cloud = std::make_shared<TestCloud>();
    return *_cloud;
}

Player::Launcher GamePlayer::AppLauncher() {
    options.offline = false;
    // Creates the server now, because the capture below copies _cloud, which would otherwise still
    // be null on a first launch.
    Cloud();
    // The launcher shares the server, which so still serves while the game quits.
    const auto install = [this, server = _cloud] {
        server->Configure();
        scenes::InstallApp(options);
        if (beforeStart) beforeStart();
    };
    return {install, scenes::FirstSceneName};
}

void GamePlayer::LaunchApp() {
    Launch(AppLauncher());
}

void GamePlayer::RestartOffline() {
    options.offline = true;
    // Set before the restart, so that the new game already starts with it. RestartApp clears it in
    // the same place.
    game::PlayerPrefsWalletService::SetHoldingForAccount(true);
    Restart(Launcher{[this] { Install(); }, game::GameSceneName});
    WaitUntilTappable("EndlessCard");
}

void GamePlayer::RestartApp() {
    game::PlayerPrefsWalletService::SetHoldingForAccount(false);
    Restart(AppLauncher());
    WaitUntilLoaded();
    WaitUntilTappable("EndlessCard");
}

void GamePlayer::WaitUntilLoaded() {
    // A level can be there while the logo still covers it, so both are checked.
    WaitUntil("a level is loaded",
              [&] { return DependencyLocator::TryResolve<app::Level>() && !IsShowing("LoadingScreen/Logo"); });
}

void GamePlayer::LaunchAppToMenu() {
    save.SetIntroSeen(true);
    save.SetTutorialDone(true);
    LaunchApp();
    WaitUntilLoaded();
    WaitUntilTappable("EndlessCard");
}

game::FenkGame& GamePlayer::Driver() const {
    // Looks at the scene's root objects only, not at their children.
    for (const GameObject* root : Scenes::SceneRoots()) {
        if (auto* driver = root->GetComponent<game::FenkGame>()) return *driver;
    }
    throw PlayError("The game scene is not up");
}

Vector2 GamePlayer::ThumbRest() {
    // On a screen of 1000 by 2000 this is the point (500, 400).
    return Screen::Size() * Vector2{0.5f, 0.2f};
}

void GamePlayer::TapWhenReady(std::string_view target) {
    // A finger still held from play would get in the way of the tap.
    if (Input::Pointer().held) Release();
    std::optional<Vector2> lastPlace;
    WaitUntil(std::string(target) + " is at rest and can be tapped", [&] {
        if (!CanTap(target)) return false;
        const Vector2 place = ScreenQuery::PointToTouch(target, ScreenQuery::Touch::Tap, {0.5f, 0.5f});
        const std::optional<Vector2> before = std::exchange(lastPlace, place);
        // Needs two looks with less than one unit between them. With heights of 300, 340 and 340.4
        // the first look only records, the second has moved by 40, and the third passes. Tapping a
        // moving card could miss it.
        return before && Distance(*before, place) < 1;
    });
    Tap(target);
}

void GamePlayer::StartRun(game::GameMode mode) {
    TapWhenReady(game::GameModes::Timed(mode) ? "TimeTrialCard" : "EndlessCard");
    Drop();
}

void GamePlayer::Drop() {
    const game::Collaborators& parts = Driver().Parts();
    const auto opened = [&] { return Game().IsPlaying() || parts.opening.AwaitsDrop(); };
    // The special offer can come up in place of the opening, so either ends this wait. Closing the
    // offer lets the opening go on.
    WaitUntil("the run has opened", [&] { return opened() || parts.offers.special.IsOpen(); });
    if (parts.offers.special.IsOpen()) TapWhenReady("SpecialOfferPanel/CloseButton");
    WaitUntil("the hero can drop", [&] { return opened() && !parts.opening.PlayingIntro(); });
    // The run may be under way already, and then a tap would be a move in the game.
    if (!Game().IsPlaying()) TapAt(ThumbRest());
    WaitUntil("the hero falls", [&] { return Game().IsPlaying(); }, 1);
}

void GamePlayer::PilotFrame(const game::Autopilot& pilot) {
    const bool wantsDown = pilot.WantsPointerDown(Sim());
    const bool held = Input::Pointer().held;
    // After a revive the hero hangs on a rope that no finger holds, and it takes a tap to let go.
    const bool ropeUnheld = !held && Sim().player.attached;
    // For an unheld rope this presses even though the pilot wants the finger up. The next call
    // finds the finger held and releases it, so letting go takes two calls.
    if (!held && (wantsDown || ropeUnheld)) return Press(ThumbRest());
    if (held && !wantsDown) return Release();
    Step();
}

void GamePlayer::PlayFor(float seconds) {
    PlayUntil([] { return false; }, seconds);
}

void GamePlayer::PlayUntil(const std::function<bool()>& condition, float mostSeconds) {
    // The time is rounded up to whole frames: at 0.02 seconds a frame, 0.05 seconds make 3. The
    // condition is checked before each frame, so one that holds already plays none. Running out of
    // frames is no error, so a caller that needs the condition must check it again.
    for (int frames = CeilToInt(mostSeconds / HeadlessHost::FrameSeconds); frames > 0; --frames) {
        if (!Game().IsPlaying() || condition()) break;
        PilotFrame();
    }
    if (Input::Pointer().held) Release();
}

void GamePlayer::Die() {
    // The count is noted first, since a revive shows only as a rise above it.
    const int revives = Game().run.tally.totalRevive;
    const auto over = [&] { return Sim().State == GameState::GameOver || Game().run.tally.totalRevive > revives; };
    // A hero on a rope would never fall by itself, so each time it hangs, the loop taps to make it
    // let go. While a revive is still in progress it does not count as hanging.
    const auto hangs = [&] { return Sim().player.attached && !Sim().Reviving(); };
    for (;;) {
        WaitUntil("the hero has fallen", [&] { return over() || hangs(); }, 120);
        if (over()) return;
        TapAt(ThumbRest());
    }
}

} // namespace tendrio
