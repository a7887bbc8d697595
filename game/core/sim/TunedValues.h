#pragma once

#include "game/core/sim/GameplayDifficulty.h"

namespace tendrio::game {

class RunState;
struct GameConfig;
struct HardModeConfig;
struct RunOptions;

/// The tuning as one run feels it: scaled by the run's tier, outranked by its options, and ramped by depth.
/// Values that none of these touch are read straight from `GameConfig`.
///
/// A `ramp` is a `Difficulty01`. It follows depth alone, never play, so that one seed gives one level.
class TunedValues {
public:
    TunedValues(const RunState& run, const RunOptions& options);

    GameplayDifficulty Difficulty() const { return _difficulty; }
    bool HardMode() const { return _difficulty == GameplayDifficulty::Hard; }

    /// 0 down to the depth where hazards unlock, rising to 1 over the ramp distance.
    float Difficulty01(float y) const;
    /// A ramp that stays at 0 until `t` reaches `startAt`.
    static float StagedRamp(float t, float startAt);

    float HazardUnlockY() const;
    float HazardGapMin(float ramp) const;
    float HazardGapMax(float ramp) const;
    float MeteorChance(float ramp) const;
    float MovingCloudChance(float ramp) const;
    float MovingMeteorChance(float ramp) const;
    float MovingAnchorChance(float ramp) const;
    float DoubleHazardChance(float ramp) const;

    float PickupChance(float baseChance) const;
    float PickupMinGap(float baseGap) const;
    int BottlesNeeded() const { return _bottlesNeeded; }
    float BottleChance() const;
    float BottleMinGap() const;
    float ShieldInvincibleSeconds() const { return _shieldInvincibleSeconds; }
    /// Seconds that a star at depth `y` adds to a time trial.
    float StarTimeBonus(float y) const;

    float SafeScoreAfterRevive() const;
    float SafeScoreAfterEnergy() const;
    float CloudStunDuration() const;
    float WindMaxAccel() const;
    float HangRopeLength() const;

private:
    const GameConfig& Config() const;
    const HardModeConfig& Hard() const;
    float Tiered(float value, float hardScale) const;
    float Tiered01(float value, float hardScale) const;
    float RampedGap(float early, float late, float ramp) const;
    float RampedChance(float early, float late, float hardScale, float ramp) const;

    const RunState& _run;
    GameplayDifficulty _difficulty;
    int _bottlesNeeded;
    float _shieldInvincibleSeconds;
};

} // namespace tendrio::game
