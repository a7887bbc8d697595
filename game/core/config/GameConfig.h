#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/biomes/BiomeDefinition.h"
#include "game/core/config/CompetitionConfig.h"
#include "game/core/config/OfferConfig.h"
#include "game/core/config/PickupConfig.h"
#include "game/core/config/RunConfig.h"
#include "game/core/content/AudioBank.h"
#include "game/core/content/HapticProfile.h"
#include "game/core/content/TendrioColor.h"

namespace tendrio::game {

struct TendrioConfig {
    TendrioColor color = TendrioColor::Blue; ///< The skin of a player who has not chosen one.
};

struct ModeConfig {
    bool timeTrialEnabled = false;   ///< When off, a request for time trial is served as endless.
    bool gemCurrencyEnabled = false; ///< When off, gems still spawn and score but are not banked.
};

struct BiomeConfig {
    float distance = 1000; ///< Score per biome tier.
    float transitionSeconds = 1.1f;
    float noticeSeconds = 2;
    std::vector<BiomeDefinition> definitions; ///< Empty for the five built-in biomes.
};

struct GameAudioConfig {
    std::optional<AudioBank> bank;   ///< Absent for the built-in sound table.
    std::string outputMixerGroup;    ///< A mixer group's name; empty for the default output.
    std::string menuMusicMixerGroup; ///< Likewise.
};

/// Every number a designer may turn. The game driver owns one for the life of its scene, and everything else only
/// reads it. A tuning file (see TuningFile.h) replaces the fields that it names.
///
/// Lengths are world units (the view is 390 wide), ten units of depth make one point of score, times are seconds and
/// chances lie in 0..1. Lower bounds are applied by the code that reads a field, so a field keeps what was stored.
struct GameConfig {
    TendrioConfig tendrio;
    ModeConfig modes;
    StarModeConfig starMode;
    StarModeJuiceConfig starModeJuice;
    BottleConfig bottles;
    ShieldConfig shield;
    ShieldLookConfig shieldLook;
    VacuumConfig vacuum;
    StarBombConfig starBomb;
    TimeTrialConfig timeTrial;
    ScoringConfig scoring;
    RunStartConfig runStart;
    ReviveConfig revive;
    SpecialOfferConfig specialOffer;
    InterstitialConfig interstitial;
    SafeWindowConfig safeWindows;
    HazardConfig hazards;
    DifficultyConfig difficulty;
    HardModeConfig hardMode;
    WindConfig wind;
    BiomeConfig biomes;
    LeaderboardConfig leaderboard;
    RivalConfig rivals;
    VersusConfig versus;
    GhostDuelConfig ghostDuel;
    ChallengerConfig challenger;
    ChallengerRaceConfig challengerRace;
    BotConfig bots;
    GameAudioConfig audio;
    HapticProfile haptics;
    int maxParticles = 160; ///< The cap on live particles, and the size that the sprite pools are prepared for.

    static GameConfig CreateDefault() { return {}; }
};

} // namespace tendrio::game
