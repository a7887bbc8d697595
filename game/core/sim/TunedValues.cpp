/*
 * Turns the raw configuration into the numbers one run plays with. Most getters read the
 * configuration through the run at each call and pass it to `Tiered` or `Tiered01`, which apply
 * the hard-mode scale and leave other tiers alone. The set size and shield time are instead fixed
 * at construction, where the run's options may replace them. `Difficulty01` turns a depth into the
 * ramp that the hazard getters take as a parameter.
 */
#include "game/core/sim/TunedValues.h"

#include <algorithm>

#include "game/core/config/GameConfig.h"
#include "game/core/sim/RunOptions.h"
#include "game/core/sim/RunState.h"
#include "platform/base/Math.h"

namespace tendrio::game {
namespace {

/// The tuned bottle chance and gap describe a set of this size.
constexpr float BottleRateReferenceSet = 2;

// Shares of the ramp at which each feature starts to appear. At ramp 0.45, moving meteors stand at
// 0.1 / 0.65, about 0.15 of their late chance, moving anchors at about 0.08, and double hazards
// still at 0.
constexpr float MovingMeteorsFromRamp = 0.35f;
constexpr float MovingAnchorsFromRamp = 0.4f;
constexpr float DoubleHazardsFromRamp = 0.5f;

constexpr float MinHangRope = 40;
constexpr float MaxHangRope = 325;

// Zero or a negative number counts as "not set", so an option can't force a value to zero.
template <class T>
T OverrideOr(T override, T tuned) {
    return override > 0 ? override : tuned;
}

} // namespace

// `_run` has to be initialised first, because `Config()` reads it for the members after it. The
// set size is held to at least 1, since `BottleMinGap` divides by it.
TunedValues::TunedValues(const RunState& run, const RunOptions& options)
    : _run(run),
      _difficulty(options.difficulty),
      _bottlesNeeded(std::max(1, OverrideOr(options.pickupsPerSet, Config().starMode.bottlesNeeded))),
      _shieldInvincibleSeconds(OverrideOr(options.shieldInvincibleSeconds, Config().shield.invincibleSeconds)) {}

float TunedValues::Difficulty01(float y) const {
    const float rampDistance = Tiered(Config().difficulty.rampDistance, Hard().rampDistanceScale);
    // With hazards unlocking at 1000 and a ramp of 4000, depth 3000 gives 0.5. The floor of 1
    // prevents a division by zero when the ramp distance is zero.
    return Clamp01((y - HazardUnlockY()) / std::max(1.0f, rampDistance));
}

float TunedValues::StagedRamp(float t, float startAt) {
    // A `startAt` of 1 would divide by zero, so such a ramp never rises. Otherwise the rest of the
    // range is stretched to 0 to 1: `t` 0.7 from 0.4 gives 0.5.
    return startAt == 1 ? 0 : Clamp01((t - startAt) / (1 - startAt));
}

float TunedValues::HazardUnlockY() const {
    return Tiered(Config().hazards.unlockY, Hard().hazardUnlockScale);
}

float TunedValues::HazardGapMin(float ramp) const {
    return RampedGap(Config().hazards.gapMin, Config().difficulty.hazardGapMinLate, ramp);
}

float TunedValues::HazardGapMax(float ramp) const {
    return RampedGap(Config().hazards.gapMax, Config().difficulty.hazardGapMaxLate, ramp);
}

float TunedValues::MeteorChance(float ramp) const {
    return RampedChance(Config().hazards.meteorChance, Config().difficulty.meteorChanceLate, Hard().meteorChanceScale,
                        ramp);
}

float TunedValues::MovingCloudChance(float ramp) const {
    return RampedChance(Config().hazards.movingCloudChance, Config().difficulty.movingCloudChanceLate,
                        Hard().movingChanceScale, ramp);
}

float TunedValues::MovingMeteorChance(float ramp) const {
    return StagedRamp(ramp, MovingMeteorsFromRamp) *
           Tiered01(Config().difficulty.movingMeteorChanceLate, Hard().movingChanceScale);
}

float TunedValues::MovingAnchorChance(float ramp) const {
    return StagedRamp(ramp, MovingAnchorsFromRamp) *
           Tiered01(Config().difficulty.movingAnchorChanceLate, Hard().movingChanceScale);
}

float TunedValues::DoubleHazardChance(float ramp) const {
    return StagedRamp(ramp, DoubleHazardsFromRamp) *
           Tiered01(Config().difficulty.doubleHazardChanceLate, Hard().doubleHazardScale);
}

float TunedValues::PickupChance(float baseChance) const {
    return Tiered01(baseChance, Hard().pickupChanceScale);
}

float TunedValues::PickupMinGap(float baseGap) const {
    return Tiered(baseGap, Hard().pickupGapScale);
}

float TunedValues::BottleChance() const {
    const BottleConfig& bottles = Config().bottles;
    const float setScale =
        bottles.scaleRateWithSetSize ? static_cast<float>(_bottlesNeeded) / BottleRateReferenceSet : 1;
    // Clamped only after both factors, because a large set can push the product past 1. A set of 4
    // doubles the chance here and halves the gap in `BottleMinGap`.
    return Clamp01(Tiered(bottles.chance, Hard().energyChanceScale) * setScale);
}

float TunedValues::BottleMinGap() const {
    const BottleConfig& bottles = Config().bottles;
    const float setScale =
        bottles.scaleRateWithSetSize ? BottleRateReferenceSet / static_cast<float>(_bottlesNeeded) : 1;
    return Tiered(bottles.minGap, Hard().energyGapScale) * setScale;
}

float TunedValues::StarTimeBonus(float y) const {
    return Config().timeTrial.starTimeBonus * Lerp(1.0f, Config().difficulty.starBonusLateScale, Difficulty01(y));
}

float TunedValues::SafeScoreAfterRevive() const {
    return Tiered(Config().safeWindows.afterRevive, Hard().safeWindowScale);
}

float TunedValues::SafeScoreAfterEnergy() const {
    return Tiered(Config().safeWindows.afterEnergy, Hard().safeWindowScale);
}

float TunedValues::CloudStunDuration() const {
    return Tiered(Config().hazards.cloudStunDuration, Hard().cloudStunScale);
}

float TunedValues::WindMaxAccel() const {
    return Tiered(Config().wind.maxAccel, Hard().windScale);
}

float TunedValues::HangRopeLength() const {
    return Clamp(Config().runStart.hangRopeLength, MinHangRope, MaxHangRope);
}

const GameConfig& TunedValues::Config() const {
    return _run.Config();
}

const HardModeConfig& TunedValues::Hard() const {
    return Config().hardMode;
}

float TunedValues::Tiered(float value, float hardScale) const {
    return HardMode() ? value * hardScale : value;
}

float TunedValues::Tiered01(float value, float hardScale) const {
    // Only the scaled value is clamped; outside hard mode the configured one passes through as it
    // is.
    return HardMode() ? Clamp01(value * hardScale) : value;
}

float TunedValues::RampedGap(float early, float late, float ramp) const {
    return Lerp(Tiered(early, Hard().hazardGapScale), Tiered(late, Hard().hazardGapScale), ramp);
}

float TunedValues::RampedChance(float early, float late, float hardScale, float ramp) const {
    // Each end is scaled and clamped before blending. With 0.4 and 0.8 at scale 1.5, the ends
    // become 0.6 and 1, so half the ramp gives 0.8, not the 0.9 of blending first.
    return Lerp(Tiered01(early, hardScale), Tiered01(late, hardScale), ramp);
}

} // namespace tendrio::game
