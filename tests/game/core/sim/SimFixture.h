#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/core/config/GameConfig.h"
#include "game/core/level/Placement.h"
#include "game/core/level/hazards/ChronoHazard.h"
#include "game/core/sim/FenkSim.h"

namespace tendrio::game {

/// A simulation under a tuning that the test may change, and the means to stage a scene in it.
class SimFixture : public testing::Test {
protected:
    using enum SimEventKind;

    /// A run in play, in a shaft where nothing is generated, with the hero at rest at (195, 1000) in mid-view.
    void StartInEmptyShaft() {
        sim.SetRunSeed(1);
        sim.ResetRun();
        sim.State = GameState::Playing;
        sim.anchors.clear();
        sim.stars.clear();
        sim.powerups.clear();
        sim.generatedToY = 1e6f;
        config.hazards.unlockY = 1e7f;
        hero.Halt();
        hero.y = hero.startY = 1000;
        sim.cameraY = 600;
        sim.Events.clear();
    }

    Vector2 Near(float dx, float dy) const { return {hero.x + dx, hero.y + dy}; }
    Anchor& AddAnchor(float dx, float dy) { return *PlaceAnchor(sim, Near(dx, dy), {}, 0); }
    void AddMeteor(float dx, float dy) { PlaceMeteor(sim, Near(dx, dy), 30, {}, 0); }
    void AddCloud(float dx, float dy) { PlaceCloud(sim, Near(dx, dy), {90, 44}, {}, 0); }
    void AddChrono(float dx, float dy) {
        auto chrono = std::make_shared<ChronoHazard>();
        chrono->x = chrono->baseX = hero.x + dx;
        chrono->y = hero.y + dy;
        sim.hazards.push_back(chrono);
    }
    void PickUp(PowerupKind kind) {
        PlacePowerup(sim, Near(0, 0), kind, 0);
        Step();
    }

    void Step() { sim.Step(FenkSim::StepSeconds); }
    void StepFor(float seconds) {
        for (int steps = RoundToInt(seconds / FenkSim::StepSeconds); steps > 0; --steps) Step();
    }
    /// Steps until the event is reported once more, which must happen within a minute of play.
    SimEvent StepUntil(SimEventKind kind, const std::function<void()>& beforeEachStep = [] {}) {
        const int before = Count(kind);
        for (int steps = 0; steps < 60 * 120 && Count(kind) == before; ++steps) {
            beforeEachStep();
            Step();
        }
        EXPECT_GT(Count(kind), before) << "event " << static_cast<int>(kind) << " never came";
        return Last(kind);
    }
    /// For `StepUntil`: keeps the hero from falling out of the scene.
    std::function<void()> Hover() {
        return [this] { hero.vx = hero.vy = 0; };
    }

    int Count(SimEventKind kind) const {
        return static_cast<int>(std::ranges::count(sim.Events, kind, &SimEvent::Kind));
    }
    SimEvent Last(SimEventKind kind) const {
        const auto found = std::ranges::find(sim.Events.rbegin(), sim.Events.rend(), kind, &SimEvent::Kind);
        if (found != sim.Events.rend()) return *found;
        ADD_FAILURE() << "event " << static_cast<int>(kind) << " was not reported";
        return {};
    }
    /// The kinds reported since the last call, in order.
    std::vector<SimEventKind> Drain() {
        std::vector<SimEventKind> kinds;
        for (const SimEvent& event : std::exchange(sim.Events, {})) kinds.push_back(event.Kind);
        return kinds;
    }

    GameConfig config = GameConfig::CreateDefault();
    FenkSim sim{FenkSim::GameViewWidth, FenkSim::GameViewHeight, config};
    Player& hero = sim.player;
};

} // namespace tendrio::game
