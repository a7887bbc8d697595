#pragma once

// The sections of GameConfig for what the hero picks up: energy bottles and their star mode, shields, the magnet and
// star bombs. A `chance` is rolled at each candidate height, `minGap` is the least depth between two of a kind, and
// `unlockY` is the depth from which the kind appears.

namespace tendrio::game {

struct StarModeConfig {
    int bottlesNeeded = 3;    ///< Bottles per set. Remote tuning outranks it.
    float seconds = 6.5f;     ///< Length from ignition; each extra bottle adds as much again.
    bool enabled = true;      ///< Whether bottles are generated at all.
    float cameraFrame = 0.5f; ///< Where the hero is held, as a fraction of the view height from the top.
    float radiusScale = 3.2f; ///< The hero's radius multiple at full swell.
    float speed = 1250;
    float lateralSpeed = 430;
    float growSeconds = 0.22f;
    float shrinkSeconds = 0.42f;
    float exitFallSpeed = 420; ///< The highest downward speed that the hero keeps at the end.
    float exitGrabRange = 340; ///< Reach of the automatic grab at the end; 0 turns it off.
    int smashScore = 25;       ///< Per hazard, before the combo multiplier. Shield invincibility pays it too.
    float scoreCap = 325;      ///< All that one star mode may add, paid evenly over its length; negative for no cap.
};

/// How star mode is presented.
struct StarModeJuiceConfig {
    float zoom = 1.1f;          ///< Camera pull-back multiple.
    float igniteFreeze = 0.02f; ///< Seconds.
    float igniteSlowMo = 0.32f; ///< Seconds.
    float cameraPunch = 0.07f;  ///< Momentary zoom-in at ignition, as a fraction.
    float cameraRoll = 2.6f;    ///< Degrees of bank toward the direction of travel.
    float igniteWash = 0.26f;
    float igniteFlash = 0.16f;
    float bounceShake = 7;
    bool speedLines = true;
    float postFx = 1;
    float shockwave = 330;         ///< Radius of the ignition ring.
    float smashPitchStep = 0.055f; ///< Pitch rise of each successive smash.
};

struct BottleConfig {
    bool scaleRateWithSetSize = true; ///< The chance and gap describe a set of two and scale to the run's set size.
    float chance = 0.09f;
    float minGap = 1100;
    float unlockY = 1500;
};

struct ShieldConfig {
    bool stacksToInvincible = true;      ///< A shield picked up while one is held opens the invincible window.
    float invincibleSeconds = 5;         ///< Remote tuning outranks it.
    float invincibleGraceSeconds = 0.6f; ///< Contact stays harmless this long after the window.
};

/// How the invincible window is presented.
struct ShieldLookConfig {
    float wash = 0.3f;
    float tint = 0;
    float shockwave = 270;
    float zoom = 1.02f;
    float cameraPunch = 0.045f;
    float postFx = 0.16f; ///< As a fraction of star mode's surge.
    float igniteSlowMo = 0.18f;
    bool speedLines = false;
    bool sparks = true;
    bool ringIsAClock = true; ///< The ring around the hero empties as the window runs out.
};

/// The star magnet.
struct VacuumConfig {
    bool enabled = false;
    float seconds = 5;
    float radius = 300;
    float startSpeed = 90; ///< Closing speed of an item when it is woken.
    float maxSpeed = 1000;
    float rampSeconds = 0.45f;
    float cameraPunch = 0.045f;
    bool pullsGems = true;
    bool pullsBottles = false;
    bool pullsShields = false;
    bool laysRibbon = true; ///< Picking it up lays a ribbon of stars down the shaft.
    int ribbonStars = 22;
    float ribbonSpacing = 200;
    float ribbonWeave = 118;  ///< Sideways swing from the centre line.
    float ribbonTurn = 0.55f; ///< Radians of weave per star.
    float ribbonLead = 240;   ///< Depth below the hero at which the ribbon starts.
    float chance = 0.035f;
    float minGap = 2600;
    float unlockY = 2400;
};

struct StarBombConfig {
    bool enabled = true;
    float blastRadius = 210;
    float sweepSeconds = 0.28f; ///< Time for the shockwave to reach its full radius.
    int baseStars = 20;
    int starsPerHazard = 3;
    int maxStars = 42;
    float scoreCap = 300; ///< Shared evenly among the thrown stars; negative for the full star score each.
    int smashScore = 30;
    float throwSpeed = 520;
    float throwSeconds = 1;
    float throwDrag = 0.05f;   ///< Fraction of its speed that a star keeps per second of flight.
    float throwSpread = 0.45f; ///< Unevenness of the throw speeds, 0..1.
    float throwGrace = 0.18f;  ///< Seconds after the blast in which a thrown star cannot be collected.
    bool gathersAfterThrow = true;
    float throwDownBias = 0.4f; ///< Extra downward throw, as a fraction of the throw speed.
    float chance = 0.05f;
    float cooldownScore = 1750; ///< Score after a collected bomb before the next may exist.
    float minGap = 2200;
    float unlockY = 6000;
};

} // namespace tendrio::game
