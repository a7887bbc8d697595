#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/level/Entities.h"
#include "game/core/level/hazards/IHazard.h"
#include "game/core/sim/GameMode.h"
#include "game/core/sim/GameState.h"
#include "game/core/sim/Player.h"
#include "game/core/sim/SimEvent.h"

namespace tendrio::game {

struct GameConfig;

/// One score point is this many world units of depth.
inline constexpr float WorldUnitsPerScore = 10;

/// The part of a run's state that starts afresh at every reset. Times are in seconds.
struct RunProgress {
    Player player;

    // The live level, in the order it was made. Anchors and hazards are shared, because the rope, a revive or a
    // shockwave may hold on to one that has left its list.
    std::vector<std::shared_ptr<Anchor>> anchors;
    std::vector<Star> stars;
    std::vector<std::shared_ptr<IHazard>> hazards;
    std::vector<Powerup> powerups;
    float generatedToY = 0;
    int nextAnchorId = 1;

    bool pointerHeld = false;
    float countdownRemaining = 0;
    bool hangingStart = false; ///< The hero hangs asleep, waiting for `Drop`.
    float hangTime = 0;
    float timeRemaining = 0; ///< The time-trial clock.
    std::string gameOverReason = RunEndReason::Fall;

    float cameraY = 0; ///< The depth of the view's top edge.
    float cameraVelocity = 0;
    float difficulty = 0; ///< 0 to 30, growing with the hero's depth; it drives the physics.
    int biomeTier = 0;

    float score = 0;
    float distanceScore = 0;
    float bonusScore = 0;
    float scorePenalty = 0;
    int starsCollected = 0;
    int gemsCollected = 0;
    int combo = 0;
    int bestCombo = 0;

    bool hasShield = false;
    float invulnTimer = 0; ///< Meteors and chrono hazards are ignored while it runs.
    float shieldInvincibleRemaining = 0;
    float shieldInvincibleGrace = 0;
    int bottlesHeld = 0;
    bool starMode = false;
    float starModeTotal = 0;
    float starModeRemaining = 0;
    float starModeSize01 = 0; ///< How far the hero has swollen.
    float vacuumRemaining = 0;
    float blastRemaining = 0;
};

/// All of a run that can be seen from outside: the driver and the renderer read it, and the mechanics share it.
/// Whatever only one mechanic needs is kept by that mechanic.
class RunState : public RunProgress {
public:
    /// What an event carries besides its kind and place.
    struct EventDetails {
        float amount = 0;
        int value = 0;
        bool flag = false;
    };

    const float viewW;
    const float viewH;
    GameState State = GameState::Menu;
    GameMode Mode = GameMode::Endless;
    std::vector<SimEvent> Events;
    float ambientTime = 0; ///< Seconds stepped since construction, across runs; every sway follows it.

    RunState(float viewWidth, float viewHeight, const GameConfig& config)
        : viewW(viewWidth), viewH(viewHeight), _config(&config) {}

    const GameConfig& Config() const { return *_config; }
    /// The tuning is not copied, so it must outlive its use here.
    void SetConfig(const GameConfig& config) { _config = &config; }
    void SetConfig(GameConfig&&) = delete;

    /// In a distance race only depth scores, and there are no pickups or chrono hazards.
    bool DistanceRace() const { return _distanceRace; }
    void SetDistanceRace(bool distanceRace) { _distanceRace = distanceRace; }

    bool StarModeActive() const { return starMode; }
    bool ShieldInvincible() const { return shieldInvincibleRemaining > 0; }
    bool ShieldImmune() const { return ShieldInvincible() || shieldInvincibleGrace > 0; }
    bool VacuumActive() const { return vacuumRemaining > 0; }
    bool StarBombSweeping() const { return blastRemaining > 0; }

    /// Whether a depth is on screen, or within `margin` of its top or bottom edge.
    bool InView(float y, float margin) const { return y >= cameraY - margin && y <= cameraY + viewH + margin; }
    /// The sign of the way from `x` to the middle of the shaft; leftward from the middle itself.
    float TowardMiddle(float x) const { return x < viewW / 2 ? 1 : -1; }
    /// The depth that lies `points` of score below both the view and the hero.
    float DepthAhead(float points) const;

    /// Takes the hero out of the player's hands, before it is set down somewhere else.
    void HaltHero();

    /// Reports an event at anything that has an `x` and a `y`.
    void Emit(SimEventKind kind, const auto& at, const EventDetails& details) {
        Events.push_back({kind, at.x, at.y, details.amount, details.value, details.flag});
    }
    void Emit(SimEventKind kind, const auto& at) { Emit(kind, at, {}); }
    void Emit(SimEventKind kind) { Events.push_back({kind}); }

private:
    const GameConfig* _config;
    bool _distanceRace = false;
};

} // namespace tendrio::game
