/*
 * Turns a finished run back into a playing one by flying the hero up from below the view onto an
 * anchor. Revive picks or creates the anchor and stores the flight, Tick moves the hero along a
 * curve that depends on progress alone, and Land clears the flight and returns the hero to normal
 * play. The stored flight is also what marks the revive as active.
 */
#include "game/core/sim/setbacks/ReviveFlight.h"

#include <algorithm>
#include <cmath>

#include "game/core/level/HazardGenerator.h"
#include "game/core/sim/Queries.h"
#include "game/core/sim/TunedValues.h"
#include "game/core/sim/hero/ChaseCamera.h"
#include "game/core/sim/hero/Grapple.h"
#include "game/core/sim/hero/HeroMotion.h"
#include "game/core/tutorial/CoachGates.h"
#include "platform/base/Math.h"

namespace tendrio::game {

bool ReviveFlight::CanRevive() const {
    if (_run.State != GameState::GameOver || Active()) return false;
    return _run.gameOverReason == RunEndReason::Fall || _run.gameOverReason == RunEndReason::Meteor;
}

void ReviveFlight::Revive(float flightSeconds, float invulnSeconds, float clearMargin) {
    constexpr float StartBelowView = 140;
    constexpr float ShortestFlight = 0.05f;

    if (!CanRevive()) return;
    // Sweeping comes before the anchor search, because ReviveSpotIsClear judges by the hazards
    // that are left. A margin of zero or less skips the sweep.
    if (clearMargin > 0) ClearHazardsInView(clearMargin);
    _hazards.GrantHazardReprieve(_tuned.SafeScoreAfterRevive());

    auto anchor = PickReviveAnchor();
    if (!anchor) anchor = CreateReviveAnchor();
    // The least flight time keeps Tick from dividing by zero.
    _flight = Flight{.anchor = anchor,
                     .landing = SwingInSpot(_run, *anchor),
                     .fromY = _run.cameraY + _run.viewH + StartBelowView,
                     .seconds = std::max(ShortestFlight, flightSeconds),
                     .protectionSeconds = std::max(0.0f, invulnSeconds)};

    _run.State = GameState::Playing;
    _run.HaltHero();
    _run.player.alive = true;
    _run.player.MoveTo({_flight->landing.x, _flight->fromY});
    _run.cameraVelocity = 0;
    _run.Emit(SimEventKind::ReviveStarted, _run.player, {.value = anchor->id});
}

// Needs an active flight. The rise slows toward the end: at half progress 1 - 0.125 = 0.875 of the
// height is done. With a view 400 wide and a landing at x = 100, the sideways bow peaks there at
// 40, so x is 140, and it is zero at both ends.
void ReviveFlight::Tick(float dt) {
    constexpr float BowTowardMiddle = 0.4f;

    Flight& flight = *_flight;
    flight.progress = std::min(1.0f, flight.progress + dt / flight.seconds);
    const float left = 1 - flight.progress;
    const float bow = (_run.viewW / 2 - flight.landing.x) * BowTowardMiddle;
    _run.player.x = flight.landing.x + bow * std::sin(flight.progress * Pi);
    _run.player.y = Lerp(flight.fromY, flight.landing.y, 1 - left * left * left);
    _motion.UpdateTrail(dt);
    if (flight.progress >= 1) Land();
}

void ReviveFlight::ClearHazardsInView(float margin) {
    EraseFromEndIf(_run.hazards, [&](const auto& hazard) {
        if (!_run.InView(hazard->Y(), margin)) return false;
        _run.Emit(SimEventKind::HazardSwept, hazard->Center());
        return true;
    });
}

// Takes the highest clear anchor between 30% and 80% of the view's height, or null if none fits.
// With cameraY 2000 and viewH 1000 that band runs from 2300 to 2800.
std::shared_ptr<Anchor> ReviveFlight::PickReviveAnchor() const {
    const float top = _run.cameraY + 0.3f * _run.viewH;
    const float bottom = _run.cameraY + 0.8f * _run.viewH;
    return CheapestShared(_run.anchors, [&](const Anchor& anchor) {
        const bool fit = anchor.y >= top && anchor.y <= bottom && ReviveSpotIsClear({anchor.x, anchor.y});
        return fit ? anchor.y : Ineligible;
    });
}

std::shared_ptr<Anchor> ReviveFlight::CreateReviveAnchor() {
    constexpr float OffsetsFromMiddle[] = {0, -70, 70, -130, 130, -170, 170};
    constexpr float WallMargin = 60;

    // The middle stays the choice when no candidate is clear, so an anchor is placed in every
    // case.
    Vector2 spot{_run.viewW / 2, _run.cameraY + ChaseCamera::HeroFrame * _run.viewH};
    for (const float offset : OffsetsFromMiddle) {
        const Vector2 candidate{ClampInsideWalls(_run, spot.x + offset, WallMargin), spot.y};
        if (!ReviveSpotIsClear(candidate)) continue;
        spot = candidate;
        break;
    }
    return PlaceAnchor(_run, spot, {}, _run.ambientTime);
}

// Both the anchor and the point above it, where the hero arrives, need this room.
bool ReviveFlight::ReviveSpotIsClear(Vector2 anchor) const {
    constexpr float Room = 150;

    const Vector2 landing{anchor.x, anchor.y - SwingInHeight};
    return std::ranges::none_of(_run.hazards, [&](const auto& hazard) {
        return CloserThan(hazard->Center(), anchor, Room) || CloserThan(hazard->Center(), landing, Room);
    });
}

void ReviveFlight::Land() {
    const Flight flight = std::move(*_flight);
    _flight.reset();
    _run.player.MoveTo(flight.landing);
    _run.player.vx = _run.player.vy = 0;
    _run.invulnTimer = flight.protectionSeconds;
    // The anchor may have left the run during the flight. The flight's own pointer keeps it
    // readable for the event, but the hook takes hold only if it is still listed.
    if (std::ranges::find(_run.anchors, flight.anchor) != _run.anchors.end()) _grapple.AttachTo(flight.anchor, false);
    _gates.RestartAssistTimers();
    _gates.RestartStallWatch();
    _run.Emit(SimEventKind::ReviveFinished, _run.player, {.value = flight.anchor->id});
}

} // namespace tendrio::game
