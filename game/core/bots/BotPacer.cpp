/*
 * Moves a rival bot through the player's level by falling, swinging on a rope, and choosing the
 * next anchor by cost. Each Tick applies gravity, then the rope, then a grab if no rope is held,
 * then walls and hazards, and last works out the score from the depth gap. The optional rope is
 * the main state: Attach and PlanSwing fill it together, and Detach clears it and restarts the air
 * time that delays the next grab. BeginExit changes how later ticks behave, and TrySample reads
 * out the result for display.
 */
#include "game/core/bots/BotPacer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "game/core/level/hazards/CloudHazard.h"
#include "game/core/level/hazards/MeteorHazard.h"
#include "game/core/sim/hero/HeroPhysics.h"
#include "platform/base/Math.h"

namespace tendrio::game {
namespace {

using namespace HeroPhysics;

constexpr float ScorePerUnit = 0.1f;

Vector2 PositionOf(const Anchor& anchor) {
    return {anchor.x, anchor.y};
}

float ScoreWithLead(float playerScore, float leadUnits) {
    // The floor holds early in a run: a bot 320 units above a player with 20 points would get -12,
    // and shows 0.
    return std::max(playerScore + leadUnits * ScorePerUnit, 0.0f);
}

} // namespace

BotFrame BotFrame::Of(const RunState& run) {
    // Filled by position, so the order must follow BotFrame's fields; two swapped floats would
    // still compile.
    return {run.player.y, run.score,   run.player.radius, run.viewW,  run.viewH,
            run.cameraY,  run.hazards, run.difficulty,    run.anchors};
}

// The initialisers read `_cfg` and `_rng`, so those two must stay declared before `_skill` and
// `_sampleInterval`. Skill is rolled once and holds for the bot's life.
BotPacer::BotPacer(BotConfig cfg, int seed)
    : _cfg(std::move(cfg)),
      _rng(seed),
      _skill(Clamp01(LerpUnclamped(_cfg.skillMin, std::max(_cfg.skillMin, _cfg.skillMax), _rng.Value()))),
      _sampleInterval(1.0f / static_cast<float>(Clamp(_cfg.sampleHz, 5, 30))) {}

void BotPacer::Spawn(float playerX, float playerY, float playerScore, float gapUnits, float viewW, float initialVy,
                     float runTime) {
    constexpr float EntryMargin = 50;
    constexpr float FastestEntry = 900;
    constexpr float FirstGrabDelay = 0.1f;

    const float side = _rng.Value() < 0.5f ? -1 : 1;
    const float offset = _rng.Range(60, 110);
    const float drift = _rng.Range(-70, 70);
    // In a view 390 wide, a player at 300 with an offset of 80 to the right gives 380, which is
    // pulled in to 340.
    _position = {Clamp(playerX + side * offset, EntryMargin, viewW - EntryMargin), playerY + gapUnits};
    _velocity = {drift, Clamp(initialVy, 0, FastestEntry)};
    _score = ScoreWithLead(playerScore, gapUnits);
    _nextSampleAt = runTime;

    _rope.reset();
    _used.clear();
    _lastReleasedId = 0;
    _airTime = 0;
    _grabDelay = FirstGrabDelay;

    // TakeMeteorHit tests for exactly zero, so a negative count would never let the bot be killed.
    _shields = std::max(_cfg.shieldsAtSpawn, 0);
    _invulnLeft = _stunLeft = 0;
    _killed = _dead = _stalling = false;
    _exitQuality.reset();
}

void BotPacer::BeginExit(BotExit why) {
    switch (why) {
        case BotExit::Crashed:
            _dead = true;
            _rope.reset();
            _velocity = {};
            break;
        case BotExit::LeftBehind:
            // A fixed quality replaces the roll from the next grab on; a rope already held keeps
            // its plan.
            _exitQuality = 0.0f;
            _stalling = true;
            break;
        case BotExit::PulledAhead: _exitQuality = 0.8f; break;
        case BotExit::None: break;
    }
}

void BotPacer::Tick(float dt, const BotFrame& frame) {
    if (!_dead) {
        if (dt <= 0) return;
        Fall(dt, frame.difficulty);
        // The rope corrects the position that Fall has just moved. If it is let go here, TryGrab
        // already runs in this same step.
        if (_rope) Swing(dt, frame);
        if (!_rope) TryGrab(dt, frame);
        BounceOffWalls(frame);
        MeetHazards(dt, frame);
    }
    _score = ScoreWithLead(frame.playerScore, Y() - frame.playerY);
}

std::optional<GhostSample> BotPacer::TrySample(float runTime) {
    if (runTime < _nextSampleAt) return std::nullopt;
    // Counted from now and not from the missed due time, so a long step gives one sample and no
    // burst afterwards.
    _nextSampleAt = runTime + _sampleInterval;
    return GhostSample{
        runTime, X(), Y(), RoundToInt(_score), !_dead, Attached(), AnchorId(), _anchorPosition.x, _anchorPosition.y};
}

const Anchor* BotPacer::Find(std::span<const std::shared_ptr<Anchor>> anchors, int id) {
    const auto found = std::ranges::find(anchors, id, &Anchor::id);
    // Id 0 stands for no anchor. The pointer is borrowed from the list and must not outlive the
    // step.
    return id > 0 && found != anchors.end() ? found->get() : nullptr;
}

void BotPacer::Fall(float dt, float difficulty) {
    // Drag is a factor per period, so raising it to the periods passed makes the loss independent
    // of the step length.
    const float periods = DragPeriodsPerSecond * dt;
    _velocity.x *= std::pow(SidewaysDrag, periods);
    _velocity.y = FallSpeedAfter(_velocity.y, difficulty, dt) * std::pow(FallDrag, periods);
    _position += _velocity * dt;
}

void BotPacer::Swing(float dt, const BotFrame& frame) {
    // The player's run clears away what is above its camera, whoever hangs from it.
    const Anchor* anchor = Find(frame.anchors, _rope->anchorId);
    if (!anchor) return Detach();

    _anchorPosition = PositionOf(*anchor);
    ApplyRope(dt, frame.difficulty);
    ReleaseWhenDue(dt);
}

void BotPacer::ApplyRope(float dt, float difficulty) {
    _rope->length = ReeledIn(_rope->length, difficulty, dt);

    const Vector2 offset = _position - _anchorPosition;
    const float distance = offset.Magnitude();
    // A slack rope does not pull; the bot falls freely until it is taut.
    if (distance <= _rope->length) return;

    const Vector2 outward = offset / distance;
    const Vector2 tangent{-outward.y, outward.x};
    _position = _anchorPosition + outward * _rope->length;
    // Only the speed along the circle survives. Right below the anchor, a velocity of (30, 400)
    // becomes (30, 0) times SwingKept.
    _velocity = tangent * (Dot(_velocity, tangent) * SwingKept);
}

void BotPacer::ReleaseWhenDue(float dt) {
    _rope->holdTime += dt;
    // A stalling bot never lets go by its own plan; a vanished anchor or a cloud can still free
    // it.
    if (_stalling) return;
    if (IsDiving(_velocity, _rope->releaseVy) && _rope->holdTime >= _rope->minHold) {
        _velocity = Boosted(_velocity);
        Detach();
    } else if (_rope->holdTime >= _rope->maxHold) {
        Detach();
    }
}

void BotPacer::Detach() {
    // Must be read before the reset. PickAnchor skips this id, so the bot cannot grab the same
    // anchor twice running.
    _lastReleasedId = _rope->anchorId;
    _rope.reset();
    _airTime = 0;
}

void BotPacer::TryGrab(float dt, const BotFrame& frame) {
    constexpr float RetrySeconds = 0.06f;
    if (_stunLeft > 0) return;
    _airTime += dt;
    if (_airTime < _grabDelay) return;

    if (const Anchor* anchor = PickAnchor(frame)) {
        Attach(*anchor);
        PlanSwing(_exitQuality ? *_exitQuality : RollQuality(frame.playerY));
    } else {
        // Puts the next search off by 0.06 s of air time; the next PlanSwing sets the delay anew.
        _grabDelay += RetrySeconds;
    }
}

const Anchor* BotPacer::PickAnchor(const BotFrame& frame) const {
    constexpr float ScreenMargin = 30;
    const float reach = Reach(frame.difficulty);
    const float screenY = Y() - frame.cameraY;
    // While the bot is on or near the screen it may take only anchors in view, so its rope never
    // leads to one outside it.
    const bool watched = screenY > -ScreenMargin && screenY < frame.viewH + ScreenMargin;

    const Anchor* best = nullptr;
    float lowestCost = std::numeric_limits<float>::infinity();
    for (const auto& anchor : frame.anchors) {
        const float distance = Distance(PositionOf(*anchor), _position);
        // Depth grows downwards, so the last test bars anchors more than `upwardReach` above the
        // bot.
        const bool inReach =
            distance <= reach && distance >= _cfg.minGrabDistance && anchor->y - Y() >= -_cfg.upwardReach;
        const bool inView = anchor->y >= frame.cameraY && anchor->y <= frame.cameraY + frame.viewH;
        if (!inReach || (watched && !inView) || anchor->id == _lastReleasedId) continue;

        if (const float cost = AnchorCost(*anchor, distance, frame); cost < lowestCost) {
            lowestCost = cost;
            best = anchor.get();
        }
    }
    return best;
}

float BotPacer::AnchorCost(const Anchor& anchor, float distance, const BotFrame& frame) const {
    const float drop = anchor.y - Y();
    const float cost = GrabCost(distance, drop, anchor.used || _used.contains(anchor.id));
    // Only anchors below the bot pay the dive penalty: at 1.8, one 100 units down costs 180 more.
    return cost + std::max(drop, 0.0f) * _cfg.divePenalty + HazardCost(anchor, distance, frame);
}

float BotPacer::HazardCost(const Anchor& anchor, float ropeLength, const BotFrame& frame) const {
    // The sweep is about the circle a swing could cover. With a rope of 140 and a radius of 60 it
    // is 200, so a hazard 50 from the anchor costs 0.75 * 260 = 195. The worst hazard counts, not
    // the sum.
    const float sweep = _cfg.hazardAvoidRadius + ropeLength;
    float cost = 0;
    for (const auto& hazard : frame.hazards) {
        const HazardExtent box = hazard->Extent();
        const float gap = Vector2{std::max(std::abs(box.centerX - anchor.x) - box.halfWidth, 0.0f),
                                  std::max(std::abs(hazard->Y() - anchor.y) - box.halfHeight, 0.0f)}
                              .Magnitude();
        if (gap < sweep) cost = std::max(cost, (1 - gap / sweep) * _cfg.hazardAvoidance);
    }
    return cost;
}

void BotPacer::Attach(const Anchor& anchor) {
    _anchorPosition = PositionOf(anchor);
    const Vector2 offset = _anchorPosition - _position;
    // At least 1, so that a bot exactly on the anchor does not divide by zero below.
    const float distance = std::max(offset.Magnitude(), 1.0f);

    // The hold limits are still zero here, so PlanSwing must follow before the next Tick or the
    // rope would be dropped at once.
    _rope = Rope{.anchorId = anchor.id, .length = Clamp(distance, ShortestRope, LongestRope)};
    _used.insert(anchor.id);
    _velocity += Vector2{offset.x / distance * Tug.x, offset.y / distance * Tug.y};
}

float BotPacer::RollQuality(float playerY) {
    constexpr float Luck = 0.14f;
    const float band = std::max(_cfg.duelBandScore * 2 * WorldUnitsPerScore, 1.0f);
    const float lead = Clamp((Y() - playerY) / band, -1, 1);
    // With skill 0.5 and influence 0.22, a bot a full band ahead gets 0.28 and one a full band
    // behind 0.72, before luck.
    return Clamp01(_skill - _cfg.paceInfluence * lead + _rng.Range(-Luck, Luck));
}

void BotPacer::PlanSwing(float quality) {
    _rope->releaseVy = Lerp(_cfg.releaseVySloppy, _cfg.releaseVyClean, quality);
    _rope->minHold = _rng.Range(0.18f, 0.34f);
    _rope->maxHold = Lerp(_cfg.holdSecondsSloppy, _cfg.holdSecondsClean, quality);
    _grabDelay = Lerp(_cfg.regrabSecondsSloppy, _cfg.regrabSecondsClean, quality);
}

void BotPacer::BounceOffWalls(const BotFrame& frame) {
    const float margin = frame.playerRadius + WallMargin;
    const float inside = Clamp(X(), margin, frame.viewW - margin);
    if (inside == X()) return;
    // The sign points back inside whatever the old direction was. It reads X(), so the position
    // must be corrected afterwards.
    _velocity.x = Sign(inside - X()) * std::abs(_velocity.x) * WallRestitution;
    _position.x = inside;
}

void BotPacer::MeetHazards(float dt, const BotFrame& frame) {
    _invulnLeft = std::max(_invulnLeft - dt, 0.0f);
    _stunLeft = std::max(_stunLeft - dt, 0.0f);
    // Invulnerability skips clouds as well as meteors.
    if (_invulnLeft > 0) return;

    const Player probe{.x = X(), .y = Y(), .radius = frame.playerRadius};
    for (const auto& hazard : frame.hazards) {
        if (hazard->Type() == HazardType::Meteor && static_cast<const MeteorHazard&>(*hazard).Touches(probe)) {
            return TakeMeteorHit();
        }
        // No new stun starts while one runs, so a bot inside a cloud is not held there by endless
        // renewal.
        if (hazard->Type() == HazardType::Cloud && _stunLeft == 0 &&
            static_cast<const CloudHazard&>(*hazard).Touches(probe)) {
            if (_rope) Detach();
            _stunLeft = _cfg.stunSeconds;
        }
    }
}

void BotPacer::TakeMeteorHit() {
    if (_shields == 0) {
        // The body keeps moving until BeginExit(Crashed) stops it. With 2 shields, the third hit
        // that counts gets here.
        _killed = true;
        return;
    }
    --_shields;
    _invulnLeft = _cfg.invulnSecondsAfterHit;
}

} // namespace tendrio::game
