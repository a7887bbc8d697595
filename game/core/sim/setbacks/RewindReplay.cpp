/*
 * Records where the hero and camera have been and plays that trail backward when a rewind is asked
 * for. RewindTime and RewindToBeat choose a destination, Begin freezes the hero and stores the
 * replay, Tick moves along the crumbs, and Land restores play. No crumb is recorded during a
 * replay, which keeps the stored crumb index valid until Land cuts the trail there.
 */
#include "game/core/sim/setbacks/RewindReplay.h"

#include <algorithm>

#include "game/core/config/GameConfig.h"
#include "game/core/level/Placement.h"
#include "game/core/sim/Queries.h"
#include "game/core/sim/TunedValues.h"
#include "game/core/sim/hero/ChaseCamera.h"
#include "game/core/sim/hero/Grapple.h"
#include "game/core/tutorial/CoachGates.h"
#include "platform/base/Math.h"

namespace tendrio::game {
namespace {

// Crumbs lie at least 1/30 second apart, so a full trail covers 50 seconds or more.
constexpr std::size_t CrumbCap = 1500;

} // namespace

void RewindReplay::DropCrumb() {
    _crumbTimer = 0;
    _crumbs.push_back({{_run.player.x, _run.player.y}, _run.cameraY});
    if (_crumbs.size() > CrumbCap) _crumbs.pop_front();
}

// Does nothing without crumbs. With crumb 199 the newest, 1.5 seconds back means 45 crumbs, so the
// search starts at 154 and goes on to older ones until the hero is 700 higher than now. A trail
// too short for that ends at its oldest crumb.
void RewindReplay::RewindTime(float secondsBack) {
    constexpr float LeastHeight = 700;
    constexpr float DefaultSeconds = 1.35f;

    if (_crumbs.empty()) return;
    const int crumbsBack = std::max(1, RoundToInt(secondsBack * CrumbsPerSecond));
    const int target = LastCrumbAbove(_run.player.y - LeastHeight, NewestCrumb() - crumbsBack);
    const float tunedSeconds = _run.Config().hazards.chronoReplayDuration;
    Begin({.destination = _crumbs[target],
           .toCrumb = target,
           .seconds = tunedSeconds > 0 ? tunedSeconds : DefaultSeconds,
           .chrono = true});
}

bool RewindReplay::RewindToBeat(float beatY) {
    // Negating y makes the deepest eligible anchor the cheapest: for a beat at 1000, anchors at
    // 400 and 900 cost -400 and -900, so 900 wins. If all lie deeper, the topmost one is used.
    const auto deepestAbove = [beatY](const Anchor& anchor) { return anchor.y <= beatY ? -anchor.y : Ineligible; };
    auto target = CheapestShared(_run.anchors, deepestAbove);
    if (!target) target = CheapestShared(_run.anchors, [](const Anchor& anchor) { return anchor.y; });
    if (target) PlaceAboveAnchor(*target);
    return target != nullptr;
}

void RewindReplay::Tick(float dt) {
    // From here on the path bends away from the crumbs, into the exact destination.
    constexpr float SettleFrom = 0.65f;

    Replay& replay = *_replay;
    replay.progress += dt / replay.seconds;
    if (replay.progress >= 1) {
        // Landing is tested first, so the last step uses the exact destination. With no crumbs the
        // hero is shown there at once.
        Land();
    } else if (_crumbs.empty()) {
        MoveTo(replay.destination);
    } else {
        const float index =
            SmoothStep(static_cast<float>(NewestCrumb()), static_cast<float>(replay.toCrumb), replay.progress);
        const float settled = SmoothStep(0, 1, InverseLerp(SettleFrom, 1, replay.progress));
        MoveTo(Blend(CrumbAt(index), replay.destination, settled));
    }
}

RewindReplay::Breadcrumb RewindReplay::Blend(const Breadcrumb& from, const Breadcrumb& to, float t) {
    return {Lerp(from.hero, to.hero, t), Lerp(from.cameraY, to.cameraY, t)};
}

void RewindReplay::PlaceAboveAnchor(const Anchor& anchor) {
    constexpr float Seconds = 0.55f;

    // The first anchor in the list restarts the run's opening: the hero hangs below it and gets
    // the launch speed on landing, where any other target leaves it at rest.
    const bool relaunch = &anchor == _run.anchors.front().get();
    const Vector2 spot = relaunch ? Vector2{anchor.x, anchor.y + _tuned.HangRopeLength()} : SwingInSpot(_run, anchor);
    Begin({.destination = {spot, std::max(0.0f, spot.y - ChaseCamera::HeroFrame * _run.viewH)},
           .toCrumb = LastCrumbAbove(spot.y, NewestCrumb()),
           .seconds = Seconds,
           .relaunch = relaunch,
           .freshAnchorsFromY = anchor.y});
}

void RewindReplay::Begin(const Replay& replay) {
    _grapple.ReleaseHook(false);
    _run.HaltHero();
    _gates.RestartAssistTimers();
    _replay = replay;
    _run.Emit(SimEventKind::RewindStarted, _run.player, {.flag = replay.chrono});
}

void RewindReplay::Land() {
    constexpr float ProtectionSeconds = 0.6f;

    // The copy must be taken before the reset, as everything below still reads from it.
    const Replay replay = *_replay;
    _replay.reset();
    MoveTo(replay.destination);
    Player& player = _run.player;
    player.vx = replay.relaunch ? _run.Config().runStart.dropLaunchVx : 0;
    player.vy = replay.relaunch ? _run.Config().runStart.dropLaunchVy : 0;
    _run.cameraVelocity = 0;
    // Protection that would last longer than this is kept.
    _run.invulnTimer = std::max(_run.invulnTimer, ProtectionSeconds);

    for (const auto& anchor : _run.anchors) {
        if (replay.freshAnchorsFromY && anchor->y >= *replay.freshAnchorsFromY) anchor->used = false;
    }
    _gates.RestartStallWatch();
    // Drops the part of the trail that was undone, so a later rewind cannot lead through it.
    _crumbs.erase(_crumbs.begin() + replay.toCrumb, _crumbs.end());
    _run.Emit(SimEventKind::RewindFinished, player);
}

void RewindReplay::MoveTo(const Breadcrumb& crumb) {
    _run.player.MoveTo(crumb.hero);
    _run.cameraY = crumb.cameraY;
}

// A start below zero becomes 0 and the loop then reads nothing, so an empty trail also yields 0.
int RewindReplay::LastCrumbAbove(float y, int start) const {
    int index = std::max(0, start);
    while (index > 0 && _crumbs[index].hero.y > y) --index;
    return index;
}

// Needs at least one crumb. Index 41.25 gives a point a quarter of the way from crumb 41 to crumb
// 42.
RewindReplay::Breadcrumb RewindReplay::CrumbAt(float index) const {
    const int older = Clamp(FloorToInt(index), 0, NewestCrumb());
    const int newer = std::min(older + 1, NewestCrumb());
    return Blend(_crumbs[older], _crumbs[newer], index - static_cast<float>(older));
}

} // namespace tendrio::game
