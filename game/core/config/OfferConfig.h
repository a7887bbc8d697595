#pragma once

#include <string>

// The sections of GameConfig for what is offered around a run: revives, the special offer and interstitial ads.
// `skipAdInEditor` counts an ad as watched when playing inside an editor; it has no effect on a device.

namespace tendrio::game {

enum class SpecialOfferVariant { AutoPopup, LimitedTimeButton };
enum class SpecialOfferRewardType { Revive, EnergyBoost, Shield, All };

namespace InterstitialTriggerTimingNames {
inline constexpr char LevelComplete[] = "level_complete"; ///< On the game-over screen.
inline constexpr char Retry[] = "retry";                  ///< After retry is pressed.
} // namespace InterstitialTriggerTimingNames

struct ReviveConfig {
    bool enabled = true;
    int perRun = 1;
    bool unlimited = false;
    float offerSeconds = 5;
    float flightSeconds = 0.9f;
    float invulnSeconds = 1.6f;
    float clearMargin = 220; ///< Hazards this far beyond the view's top and bottom are swept away too.
    bool skipAdInEditor = true;
};

/// Costs are in stars.
struct SpecialOfferConfig {
    bool enabled = true;
    SpecialOfferVariant variant = SpecialOfferVariant::AutoPopup; ///< Remote tuning outranks it.
    float buttonTimerSeconds = 10;
    int reviveCost = 50;
    int shieldCost = 50;
    int energyBoostCost = 50;
    bool skipAdInEditor = true;
    /// When nothing was taken at the start, the in-run button appears at a random score in this range.
    float inRunButtonScoreMin = 2000;
    float inRunButtonScoreMax = 3000;
};

/// The pacing of interstitials when remote tuning gives none.
struct InterstitialConfig {
    int firstRunThreshold = 4; ///< Runs since launch before the first.
    int repeatRunInterval = 3; ///< Runs between later ones.
    float minRunDuration = 60; ///< None is shown after a shorter run.
    std::string triggerTiming = InterstitialTriggerTimingNames::LevelComplete;
    bool skipAdInEditor = false;
};

/// The same pacing in its remote-tunable form, named as the remote configuration's JSON names it.
struct InterstitialAdConfig {
    int first_run_threshold = 4;
    int repeat_run_interval = 3;
    float min_run_duration = 60;
    std::string trigger_timing = InterstitialTriggerTimingNames::LevelComplete;

    static InterstitialAdConfig Default() { return {}; }
    bool operator==(const InterstitialAdConfig&) const = default;
};

} // namespace tendrio::game
