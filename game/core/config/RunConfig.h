#pragma once

#include <string>
#include <vector>

// The sections of GameConfig for the run itself: how it opens, what it scores, and how hard the shaft gets.

namespace tendrio::game {

struct TimeTrialConfig {
    float startTime = 10;
    float starTimeBonus = 3; ///< Seconds that a star adds at the hazard unlock depth.
    float lowTimeThreshold = 4;
};

struct ScoringConfig {
    int starScore = 35;
    int comboCap = 20;
    int spin360Score = 30;
    bool spin360CountsAfterRelease = true;
};

struct RunStartConfig {
    bool tapToStart = true; ///< Solo runs open with the hero hanging asleep; otherwise with the countdown.
    bool tutorialEnabled = true;
    float firstRunHazardUnlockY = 0; ///< Extra hazard-free depth on the tutorial run.
    int ftueTriesBeforeAssist = 3;   ///< Failed tries at a tutorial gate before the coach performs it.
    float firstRunIntroScale = 0.4f; ///< Share of the opening camera move that the tutorial run keeps.
    float tutorialHintScale = 1.28f;
    float transitionSeconds = 0.9f; ///< Length of the countdown.
    float dropSeconds = 0.35f;      ///< How long before its end the countdown says "go".
    float introHoldSeconds = 0.7f;
    float introZoomOutSeconds = 0.95f;
    float introZoom = 0.32f; ///< Height of the opening shot, as a fraction of the normal view.
    /// String keys or literal text; each run picks one.
    std::vector<std::string> tapToStartPrompts{"tapprompt_release", "tapprompt_swing", "tapprompt_hold"};
    float hangSwayDegrees = 8;
    float hangSwaySeconds = 2.8f;
    float hangRopeLength = 86;
    float snoreInSeconds = 1.5f;
    float snoreOutSeconds = 3;
    float dropLaunchVx = 60;
    float dropLaunchVy = 45;
};

/// Stretches of score that are kept free of something.
struct SafeWindowConfig {
    float afterRevive = 175;         ///< No hazards below the view after a revive.
    float afterEnergy = 175;         ///< No hazards below the view after star mode.
    float energyCooldownScore = 450; ///< No bottles after star mode.
};

/// Hazards at the start of the difficulty ramp.
struct HazardConfig {
    float cloudStunDuration = 0.95f;
    float unlockY = 3150;
    float gapMin = 950; ///< Depth between two hazard bands.
    float gapMax = 1320;
    float meteorChance = 0.34f; ///< Share of meteors against clouds.
    float movingCloudChance = 0.5f;
    float chronoChance = 0.5f; ///< Of a chrono hazard in place of a meteor.
    float chronoScorePenalty = 100;
    float chronoRewindSeconds = 3;      ///< How far back a chrono hit throws the hero.
    float chronoReplayDuration = 1.35f; ///< How long that takes to show.
};

/// The ramp, which starts at the hazard unlock depth, and the values at its end.
struct DifficultyConfig {
    float rampDistance = 25200;
    float hazardGapMinLate = 550;
    float hazardGapMaxLate = 760;
    float meteorChanceLate = 0.585f;
    float movingCloudChanceLate = 0.85f;
    float doubleHazardChanceLate = 0.33f;
    float movingMeteorChanceLate = 0.5f;
    float movingAnchorChanceLate = 0.21f;
    float starBonusLateScale = 0.58f; ///< Multiple of the time trial's star bonus.
};

/// Factors that apply when the run's tier is Hard.
struct HardModeConfig {
    float hazardGapScale = 0.85f;
    float hazardUnlockScale = 0.85f;
    float rampDistanceScale = 0.85f;
    float meteorChanceScale = 1.03f;
    float movingChanceScale = 1.1f; ///< Drifting clouds, meteors and anchors.
    float doubleHazardScale = 1.25f;
    float cloudStunScale = 1.15f;
    float windScale = 1.2f;
    float pickupChanceScale = 0.8f; ///< Gems, shields, magnets and bombs.
    float energyChanceScale = 0.8f;
    float energyGapScale = 1.25f;
    float pickupGapScale = 1.15f; ///< The gaps and cooldown of shields, magnets and bombs.
    float safeWindowScale = 1;
};

struct WindConfig {
    float maxAccel = 122;        ///< Units per second squared; 0 for no wind.
    float altitudePeriod = 1500; ///< Depth of one right-left-right cycle.
};

} // namespace tendrio::game
