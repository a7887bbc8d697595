#pragma once

#include <string>
#include <vector>

// The sections of GameConfig for playing against others: boards, rivals, duels, races and bots.

namespace tendrio::game {

struct LeaderboardConfig {
    float unlockDistance = 500;  ///< Distance score from which rivals count, and the base of their ladder.
    bool mockForTesting = false; ///< Fills the global board with 100 high dummy rows.
};

/// The board rows that a run passes on its way down.
struct RivalConfig {
    int perRun = 8;               ///< Each costs one board query.
    float ladderStep = 300;       ///< Score to the first rival, and the least between two.
    float ladderHeadroom = 1.15f; ///< The top rival sits at this multiple of the player's best.
    float refreshSeconds = 300;
    bool debugLogging = false;
};

struct VersusConfig {
    float chaseSeconds = 30; ///< Time that the survivor has to beat the fallen player's score.
    int sampleHz = 10;
    int unlockGems = 20;
};

struct GhostDuelConfig {
    bool enabled = true; ///< Whether runs are recorded and published as ghosts.
    int sampleHz = 10;
    bool debugLogging = false;
    bool boardChallenges = false; ///< Whether a board row with a ghost offers a duel.
};

struct ChallengerConfig {
    bool enabled = true;
    int unlockGems = 50;
    int rankWindow = 100;         ///< Places above the player that are searched on the weekly board.
    float earlyExitChance = 0.5f; ///< That the opponent stops short of the score it was matched at,
    float earlyExitMin = 0.4f;    ///< at a fraction of it in this range.
    float earlyExitMax = 0.8f;
    float easyMatchChance = 0.35f; ///< Of a match at or below the player's own level.
    float searchSeconds = 4;       ///< The least time that the search is shown.
    bool debugLogging = false;
};

struct ChallengerRaceConfig {
    bool enabled = false; ///< The four-racer race takes the place of the challenger duel.
    float finishDistanceMeters = 1500;
    float searchSeconds = 2;
    float gridCountdownSeconds = 3;
    float respawnSeconds = 3;
    float respawnProtectionSeconds = 2;
    float botSkill = 0.65f;
};

/// The rival bots that drop in beside the player. A gap is the bot's lead in points of score.
struct BotConfig {
    bool enabled = true;
    bool inEndless = true;
    bool inTimeTrial = true;
    bool showToasts = true;
    bool hideRivalLine = true;

    // Arriving
    bool spawnAtRunStart = true;
    float startEntryGapScore = 0;
    float firstSpawnScore = 520;
    float spawnJitter = 80;
    float respawnStep = 420;
    float respawnJitter = 80;
    float entryGapScore = -32;

    // Leaving
    float settleSeconds = 3;
    float leadGapScore = 75;
    float trailGapScore = 75;
    float patienceSeconds = 5;
    float patienceBehindSeconds = 3;
    float hardGapScore = 190;
    float exitSeconds = 2.4f;
    float crashHoldSeconds = 1.5f;

    // Hazards
    float stunSeconds = 0.55f;
    float hazardAvoidance = 260;
    float hazardAvoidRadius = 60;
    int shieldsAtSpawn = 2;
    float invulnSecondsAfterHit = 1.2f;

    // Swinging: each swing lies between the sloppy and the clean values, by skill and by gap.
    float upwardReach = 170;
    float skillMin = 0.15f;
    float skillMax = 0.6f;
    float releaseVySloppy = 600;
    float releaseVyClean = 400;
    float holdSecondsSloppy = 1.3f;
    float holdSecondsClean = 0.6f;
    float regrabSecondsSloppy = 0.16f;
    float regrabSecondsClean = 0.12f;
    float minGrabDistance = 0;
    float divePenalty = 1.8f;
    float duelBandScore = 26;
    float paceInfluence = 0.22f;

    // Showing
    int sampleHz = 15;
    float postStarGraceSeconds = 2.5f;
    std::vector<std::string> fallbackNames{"NOVA", "KITE", "EMBER", "ORBIT", "PIXEL", "ZEPHYR", "COMET", "VOLT"};
    std::string joinToast = "{0} JOINED";
    std::string startToast = "RACING {0}";
    std::string crashToast = "{0} CRASHED";
    bool debugLogging = false;
};

} // namespace tendrio::game
