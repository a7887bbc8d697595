#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "game/core/sim/RunOptions.h"
#include "game/core/sim/RunState.h"
#include "game/core/tutorial/CoachCue.h"

namespace tendrio::game {

struct RunMechanics;
class TunedValues;

/// One run down the shaft, with no engine in it. The driver makes one, resets it for every run, advances it in
/// fixed steps and drains its `Events`; the fields that it reads are those of `RunState`.
///
/// The same seed, tuning, options, steps and pointer calls give the same run. An operation that does not apply
/// in the present state does nothing. This class keeps the order of a step; the rules are in `RunMechanics`.
class FenkSim : public RunState {
public:
    static constexpr float StepSeconds = 1.0f / 120;
    /// The view that the game is played in. Levels are shared only between views of one width.
    static constexpr float GameViewWidth = 390;
    static constexpr float GameViewHeight = 844;

    /// The tuning is not copied, so it must outlive the simulation.
    FenkSim(float viewWidth, float viewHeight, const GameConfig& config);
    FenkSim(float, float, GameConfig&&) = delete;
    FenkSim(const FenkSim&) = delete;
    FenkSim& operator=(const FenkSim&) = delete;
    ~FenkSim();

    // Options for the following runs, latched by `ResetRun`.
    void SetRunSeed(std::int32_t seed) { _options.forcedSeed = seed; }
    void ClearRunSeed() { _options.forcedSeed.reset(); }
    void SetDifficultyOverride(GameplayDifficulty tier) { _options.difficulty = tier; }
    void SetPickupsPerSetOverride(int bottles) { _options.pickupsPerSet = bottles; }
    void SetShieldInvincibleSecondsOverride(float seconds) { _options.shieldInvincibleSeconds = seconds; }
    void SetHazardFloor(float y) { _options.hazardFloorY = y; }
    /// Copies the level. One without anchors counts as no prefix.
    void SetAuthoredPrefix(const LevelDefinition& level);
    void ClearAuthoredPrefix() { _options.prefix.reset(); }

    // The life of a run.
    /// Leaves `State` as it is.
    void ResetRun();
    /// Hangs the hero from the first anchor; `hangingStart` stays false when there is none.
    void BeginHangingStart();
    void Drop();
    void Step(float dt);
    void EndRun(std::string_view reason);
    /// Moves the camera after another racer once the hero's own run is over. The depth may come from a peer.
    void SpectateFollow(float ghostWorldY, float dt);

    // Input, and what the driver grants.
    void PressPointer();
    void ReleasePointer();
    void ReleaseHook(bool byPlayer);
    void StartStarMode();
    void RewindTime(float secondsBack);
    bool CanRevive() const;
    void Revive(float flightSeconds, float invulnSeconds, float clearMargin);

    // Distance races.
    void RemoveRacePickups();
    void PrepareDistanceRaceRespawn();
    void RespawnDistanceRace(float protectionSeconds);

    // The level.
    std::int32_t RunSeed() const { return _runSeed; }
    /// The fingerprint of the level as it was at the reset.
    std::int32_t InitialLevelChecksum() const { return _initialLevelChecksum; }
    std::int32_t LevelFingerprint() const;
    void GenerateLevelTo(float targetY);
    /// Starts a run on the seed's procedural level and generates it down to `toY`. Clears the forced seed.
    void GenerateLevelForVerification(std::int32_t seed, float toY);
    /// The anchor that a press would take now, if any.
    const Anchor* NearestAnchor() const;
    const Anchor* FindAnchorById(int id) const;

    // The run's tuning.
    const TunedValues& Tuned() const;
    GameplayDifficulty Difficulty() const;
    bool HardMode() const;
    float Difficulty01(float y) const;
    int BottlesNeeded() const;
    float ShieldInvincibleSeconds() const;

    // What the mechanics show of themselves.
    float ComboMultiplier() const;
    bool Rewinding() const;
    bool ChronoRewinding() const;
    bool Reviving() const;
    float VacuumRadius() const;
    float VacuumTotal() const;
    int PulledInFlight() const;
    float BlastX() const;
    float BlastY() const;
    float BlastProgress01() const;
    int BlastCaught() const;
    float BombStarPay() const;
    int BombStarsCollected() const;

    // The authored prefix and its coach.
    /// The level set for the following runs, if any.
    const LevelDefinition* AuthoredPrefix() const { return _options.prefix.get(); }
    float AuthoredHandoffY() const;
    /// Whether generation is still within the prefix.
    bool InAuthoredPrefix() const;
    bool ClearedAuthoredPrefix() const;
    int SafetyNetRescues() const;
    /// The beat that a coach event of this run names.
    const LevelDefinition::Beat& AuthoredBeat(int index) const;
    /// -1 when no gate is open.
    int OpenGateBeat() const;
    int OpenGateProgress() const;
    int OpenGateTarget() const;
    CoachPointer CurrentCue() const;
    /// What the coach points at when there is nothing in reach: the next anchor down, or a pickup still ahead.
    const Anchor* NextAnchorBelow() const;
    const Powerup* NearestPickupBelow(PowerupKind kind) const;

private:
    void TickProtection(float dt);
    void AnimateLevel(float dt);
    void StepPlaying(float dt);
    void TickStun(float dt);
    void TickPowerups(float dt);
    void MoveHero(float dt);
    void MoveHeroInStarMode(float dt);
    void TickTimeTrial(float dt);
    void MoveCamera(float dt);
    void UpdateBiomeTier();
    void AdvanceLevel();

    RunOptions _options;
    std::int32_t _runSeed = 0;
    std::int32_t _initialLevelChecksum = 0;
    std::unique_ptr<RunMechanics> _mechanics;
};

} // namespace tendrio::game
