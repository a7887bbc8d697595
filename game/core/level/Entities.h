#pragma once

// What hangs in the shaft besides hazards, in world units: x to the right, y growing with depth.
namespace tendrio::game {

/// A point that the rope can hold.
struct Anchor {
    int id = 0; ///< From 1, unique within a run.
    float x = 0;
    float baseX = 0; ///< The centre of its sway.
    float y = 0;
    float radius = 10;
    float pulse = 0; ///< Animation phase.
    bool moving = false;
    float moveAmp = 0;
    float moveSpeed = 0;
    float phase = 0;
    bool used = false; ///< Grabbed before, so it books no combo.
};

struct Star {
    float x = 0;
    float y = 0;
    float radius = 7;
    float phase = 0;
    bool collected = false;
    float pullSpeed = 0; ///< How fast it closes on the hero; 0 when nothing pulls it.

    // The flight of a star thrown by a star bomb; times in seconds.
    float vx = 0;
    float vy = 0;
    float flightRemaining = 0;
    bool fromBomb = false;
    float flightLength = 0;
};

/// The numbers are part of the level fingerprint. `Vacuum` is the star magnet.
enum class PowerupKind { Gem = 0, Shield = 1, Bottle = 2, Vacuum = 3, StarBomb = 4 };

struct Powerup {
    float x = 0;
    float y = 0;
    float radius = 0;
    float phase = 0;
    PowerupKind kind = PowerupKind::Gem;
    bool collected = false;
    float pullSpeed = 0;
};

} // namespace tendrio::game
