/*
 * Puts a crashed racer back at the distance already scored. PrepareRespawn stops other recoveries
 * and poses the hero, still dead, with the camera framing it; Respawn repeats that and brings it
 * to life. Both do nothing unless the run has crashed.
 */
#include "game/core/sim/setbacks/DistanceRaceRules.h"

#include <algorithm>

#include "game/core/level/Placement.h"
#include "game/core/sim/hero/ChaseCamera.h"
#include "game/core/sim/setbacks/ReviveFlight.h"
#include "game/core/sim/setbacks/RewindReplay.h"
#include "game/core/tutorial/CoachGates.h"

namespace tendrio::game {

void DistanceRaceRules::ClearRacePickups() {
    _run.stars.clear();
    _run.powerups.clear();
    std::erase_if(_run.hazards, [](const auto& hazard) { return hazard->Type() == HazardType::Chrono; });
}

void DistanceRaceRules::PrepareRespawn() {
    constexpr float WallMargin = 50;
    constexpr float FallSpeed = 160;

    if (!Crashed()) return;
    _rewind.Cancel();
    _revive.Cancel();
    _run.HaltHero();

    Player& player = _run.player;
    player.alive = false;
    player.radius = Player::BaseRadius;
    player.x = ClampInsideWalls(_run, player.x, WallMargin);
    // Rebuilt from the score, not from the crash site: with startY 190, a score of 50 and, say, 10
    // units per point, the hero returns at 690.
    player.y = player.startY + _run.distanceScore * WorldUnitsPerScore;
    player.vy = FallSpeed;
    _run.invulnTimer = 0;
    _run.cameraY = std::max(0.0f, player.y - ChaseCamera::SpectatorFrame * _run.viewH);
    _run.cameraVelocity = 0;
    _gates.RestartAssistTimers();
    _gates.RestartStallWatch();
}

void DistanceRaceRules::Respawn(float protectionSeconds) {
    if (!Crashed()) return;
    PrepareRespawn();
    _run.player.alive = true;
    _run.State = GameState::Playing;
    // Set last, because PrepareRespawn zeroes the timer.
    _run.invulnTimer = std::max(0.0f, protectionSeconds);
}

} // namespace tendrio::game
