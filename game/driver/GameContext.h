#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "game/core/biomes/BiomeCatalog.h"
#include "game/core/config/GameConfig.h"
#include "game/core/ghosts/GhostRun.h"
#include "game/core/services/IAnalyticsService.h"
#include "game/core/sim/FenkSim.h"
#include "game/core/versus/VersusContext.h"
#include "game/services/FenkServices.h"
#include "platform/base/Handle.h"

namespace tendrio {
class Sprite;
}

namespace tendrio::game {

class FenkUIRoot;

/// The view, in the simulation's units.
inline constexpr float ViewW = FenkSim::GameViewWidth;
inline constexpr float ViewH = FenkSim::GameViewHeight;
/// The depth that makes one point of distance, or one metre.
inline constexpr float UnitsPerPoint = 10;

/// The values that outrank the tuning's own for one run; 0 outranks nothing.
struct RunTuning {
    int pickupsPerSet = 0;
    float shieldInvincibleSeconds = 0;
    GameplayDifficulty difficulty = GameplayDifficulty::Standard;
};

/// What several collaborators know of the present run. `RunFlow` starts it afresh with every run.
struct RunRecord {
    bool tutorial = false;
    /// For analytics.
    int levelId = 0;
    RunTuning tuning{};
    /// Seconds of play as the frames count them, for the summary and the pacing of ads.
    float clock = 0;
    /// Seconds of play as the fixed steps count them, for ghosts.
    float elapsed = 0;
    /// Seconds that the simulation is still owed.
    float accumulator = 0;
    bool rewardedWatched = false;
    /// While paused, the anchor that the rope let go of; it is still drawn.
    std::shared_ptr<Anchor> pausedRopeAnchor{};
    /// The counters are raised as things happen; the rest is filled in when the run is reported.
    RunSummary tally{};
};

/// Whom the player is up against. A solo run has none of it.
struct Contest {
    /// Of a ghost duel, a challenger duel or a versus round.
    std::optional<VersusContext> versus;
    /// The stored run that is raced, whose tuning the run takes.
    std::optional<GhostRun> duelGhost;
    /// Where the challenger's bot stops, when it is the opponent.
    std::optional<int> botTarget;
    bool inChallenger = false;
    bool raceActive = false;
    bool raceResultShown = false;
};

/// One time trial against a target, for a scene that embeds the game. It switches off everything around the run.
struct ExternalChallenge {
    float target = 0;
    /// One of the two is called, once. Either may be empty.
    std::function<void()> onWin;
    std::function<void()> onFail;
    bool ended = false;
};

/// What all of the driver's collaborators share. `FenkGame` owns it, and it outlives them.
class GameContext {
public:
    GameContext(GameConfig config, FenkServices serviceSet, FenkUIRoot& uiRoot);

    /// Its `tendrio.color` is the equipped skin; nothing else in it changes.
    GameConfig cfg;
    FenkServices services;
    FenkUIRoot& ui;
    FenkSim sim;
    const BiomeSet biomes;

    /// Signed in, with the profile read. It never goes back.
    bool backendReady = false;
    /// Runs of any kind started since launch.
    int sessionRunNumber = 0;
    RunRecord run;
    Contest contest;
    std::optional<ExternalChallenge> challenge;

    bool InVersus() const { return contest.versus.has_value(); }
    bool InChallengerRace() const { return contest.raceActive; }
    bool ChallengerVsBot() const { return contest.botTarget.has_value(); }
    /// Against nobody and for no target.
    bool IsSolo() const { return !InVersus() && !InChallengerRace() && !challenge; }
    bool IsPlaying() const { return sim.State == GameState::Playing; }
    /// Started, and neither paused nor over.
    bool RunIsLive() const { return IsPlaying() || sim.State == GameState::Starting; }
    bool RunInProgress() const { return RunIsLive() || sim.State == GameState::Paused; }
    bool CanSubmit() const;
    /// Versus rooms open with the challenger's purchase.
    bool PvpUnlocked() const { return cfg.versus.unlockGems <= 0 || services.Save->PvpUnlocked(); }
    void RefreshVersusLock() const;
    std::int64_t Gems() const { return services.Wallet->Get(Currency::Gem); }

    /// Where in the view something is that has an `x` and a `y` in the world.
    Vector2 InView(const auto& place) const { return {place.x, place.y - sim.cameraY}; }
    /// Rounded down, as they are shown.
    int Score() const;
    int RunDistance() const;
    /// The run's mode in the words of analytics.
    std::string_view ModeTag() const;
    GameMode Resolve(GameMode mode) const { return GameModes::Resolve(mode, cfg.modes.timeTrialEnabled); }

    IAnalyticsService& Analytics() const { return *services.Analytics; }
    /// The source is the current screen, or `fallbackSource` before the first.
    void ReportClick(std::string_view button, std::string_view fallbackSource = {}) const;
    void Haptic(HapticEvent event, float scale = 1) const;
    /// A sound, then a haptic.
    void Cue(std::string_view sound, HapticEvent event) const;
    void ClickCue() const { Cue(ClickSound, HapticEvent::UiTap); }
    /// What most buttons do first: the report, then the cue.
    void Click(std::string_view button, std::string_view fallbackSource = {}) const;

    static constexpr std::string_view ClickSound = "sfx_button_click";
};

std::shared_ptr<Sprite> SkinIcon(TendrioColor color);

/// As the log spells them.
constexpr std::string_view NameOf(GameMode mode) {
    return GameModes::Timed(mode) ? "TimeTrial" : "Endless";
}
constexpr std::string_view NameOf(LeaderboardPeriod period) {
    return period == LeaderboardPeriod::Weekly ? "Weekly" : "Global";
}

} // namespace tendrio::game
