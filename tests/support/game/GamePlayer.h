#pragma once

#include <functional>
#include <optional>

#include "game/driver/FenkGame.h"
#include "game/services/device/PlayerPrefsSaveService.h"
#include "game/services/device/PlayerPrefsWalletService.h"
#include "scenes/game/Install.h"
#include "tests/support/Autopilot.h"
#include "tests/support/Player.h"
#include "tests/support/cloud/TestCloud.h"

namespace tendrio {

/// A `Player` of the whole game: the real scenes, with the driver behind them. Prepare `options`, the save and the
/// hooks, launch, and play.
///
///     GivenStars(120);
///     LaunchToMenu();
///     StartRun();
///     PlayFor(5);
///     Die();
class GamePlayer : public Player {
public:
    scenes::GameOptions options{.offline = true};
    /// Runs before the first scene of each launch: the place to set hooks and to configure the cloud, both of which
    /// count only when `options.offline` is off.
    std::function<void()> beforeStart;
    /// The device's own, as an offline game uses them.
    game::PlayerPrefsSaveService save;
    game::PlayerPrefsWalletService wallet;

    void GivenStars(int count) { wallet.Add(game::Currency::Star, count); }
    void GivenGems(int count) { wallet.Add(game::Currency::Gem, count); }
    void GivenRuns(int count);

    /// As the program does with `--offline`.
    void LaunchFromTheStart();
    /// Straight into the game scene, with the save as it is.
    void LaunchGame();
    /// The same for a player who is past the intro and the tutorial.
    void LaunchToMenu();

    /// The server behind the app, with the game's first documents. It outlasts restarts.
    TestCloud& Cloud();
    /// As the program does with a server: the app's services and its first scene, which goes on to load the game.
    void LaunchApp();
    /// Until a level is up and the loading screen has gone.
    void WaitUntilLoaded();
    /// Both, for a player who is past the intro and the tutorial.
    void LaunchAppToMenu();
    /// From the app to the game alone, holding what it gains for the account, as the program does with `--offline`
    /// once the player has one; and back. Both wait for the menu.
    void RestartOffline();
    void RestartApp();

    /// Throws outside the game scene.
    game::FenkGame& Driver() const;
    game::GameContext& Game() const { return Driver().Context(); }
    game::FenkSim& Sim() const { return Game().sim; }

    /// Waits for the target to come to rest first, as cards take a moment to arrive.
    void TapWhenReady(std::string_view target);
    /// From the menu, until the hero falls.
    void StartRun(game::GameMode mode = game::GameMode::Endless);
    /// From a run's opening, until the hero falls. It turns the special offer down.
    void Drop();
    /// One frame, with the finger where the autopilot wants it.
    void PilotFrame(const game::Autopilot& pilot = game::Autopilot());
    /// These two stop early when the run stops.
    void PlayFor(float seconds);
    void PlayUntil(const std::function<bool()>& condition, float mostSeconds = 120);
    /// Lets the hero fall until its run ends, or is saved by a revive.
    void Die();

    /// Where the thumb rests while playing, clear of every button.
    static Vector2 ThumbRest();

private:
    std::string Install();
    Launcher AppLauncher();

    std::shared_ptr<TestCloud> _cloud;
};

} // namespace tendrio
