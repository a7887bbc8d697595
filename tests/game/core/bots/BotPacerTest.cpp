/*
 * Drives a BotPacer against hand-built runs and generated levels, checking which anchor it holds,
 * when it lets go and when it is killed. The fixture spawns the bot first; the helpers then place
 * anchors and hazards relative to where it is at that moment, and Advance ticks it against the
 * run. Nothing here steps the run or the sim, so the bot is the only thing that moves by itself.
 */
#include <set>

#include <gtest/gtest.h>

#include "game/core/bots/BotPacer.h"
#include "game/core/config/GameConfig.h"
#include "game/core/level/hazards/CloudHazard.h"
#include "game/core/level/hazards/MeteorHazard.h"
#include "game/core/sim/FenkSim.h"

namespace tendrio::game {
namespace {

class BotPacerTest : public testing::Test {
protected:
    BotPacerTest() { bot.Spawn(195, 300, 50, 0, run.viewW, 0, 0); }

    // Ids follow the order of the calls, which is why the tests can expect 1 and then 2.
    void AddAnchor(float dx, float dy) {
        run.anchors.push_back(
            std::make_shared<Anchor>(Anchor{.id = run.nextAnchorId++, .x = bot.X() + dx, .y = bot.Y() + dy}));
    }

    template <class Hazard>
    Hazard& AddHazard(float dx, float dy) {
        const auto hazard = std::make_shared<Hazard>();
        hazard->x = hazard->baseX = bot.X() + dx;
        hazard->y = bot.Y() + dy;
        run.hazards.push_back(hazard);
        return *hazard;
    }

    void Advance(float seconds) {
        for (int step = 0; step < RoundToInt(seconds / FenkSim::StepSeconds); ++step)
            bot.Tick(FenkSim::StepSeconds, BotFrame::Of(run));
    }

    static constexpr float UntilFirstGrab = 0.125f;

    // Declared first because run and bot are both built from it, and members are initialised in
    // this order.
    GameConfig config;
    RunState run{FenkSim::GameViewWidth, FenkSim::GameViewHeight, config};
    BotPacer bot{config.bots, 1};
};

TEST_F(BotPacerTest, PassesOverTheNearestAnchorWhenAHazardIsBesideIt) {
    AddAnchor(-90, 0);
    AddAnchor(120, 0);
    // The copy is the control: without a hazard it takes the anchor 90 away rather than the one
    // 120 away.
    BotPacer unworried = bot;
    unworried.Tick(UntilFirstGrab, BotFrame::Of(run));
    EXPECT_EQ(unworried.AnchorId(), 1);

    AddHazard<CloudHazard>(-110, 0);
    Advance(UntilFirstGrab);
    EXPECT_EQ(bot.AnchorId(), 2);
}

TEST_F(BotPacerTest, ABotLeftBehindHangsOnUntilItsAnchorIsGone) {
    AddAnchor(0, -100);
    bot.BeginExit(BotExit::LeftBehind);
    Advance(10);
    EXPECT_EQ(bot.RopeLength(), 82);

    run.anchors.clear();
    Advance(FenkSim::StepSeconds);
    EXPECT_FALSE(bot.Attached());
}

TEST_F(BotPacerTest, ACloudKnocksItOffTheRope) {
    AddAnchor(0, -100);
    Advance(UntilFirstGrab);
    ASSERT_TRUE(bot.Attached());

    CloudHazard& cloud = AddHazard<CloudHazard>(0, 0);
    cloud.width = cloud.height = 50;
    AddAnchor(50, 100);
    Advance(0.5f);
    EXPECT_FALSE(bot.Attached());
    Advance(0.25f);
    EXPECT_EQ(bot.AnchorId(), 2);
}

TEST_F(BotPacerTest, TwoShieldsOutlastTwoMeteorHits) {
    MeteorHazard& meteor = AddHazard<MeteorHazard>(0, 0);
    // So large a radius keeps the bot inside wherever it falls, which leaves only the time between
    // hits to decide when it dies.
    meteor.coreRadius = meteor.outerRadius = 10'000;
    DeterministicRng rng;
    meteor.RollShape(rng);

    Advance(2.3f);
    EXPECT_FALSE(bot.Killed());
    Advance(0.2f);
    EXPECT_TRUE(bot.Killed());

    bot.BeginExit(BotExit::Crashed);
    const float wreckY = bot.Y();
    Advance(1);
    EXPECT_EQ(bot.Y(), wreckY);
    // The bot has been ticked for 3.5 seconds by now, yet its samples end with a dead one: 3 still
    // answers and 3.05 does not.
    EXPECT_FALSE(bot.TrySample(3).value().alive);
    EXPECT_FALSE(bot.TrySample(3.05f));
}

TEST(BotPacer, SwingsDownARealLevelAndDropsBackWhenItIsAhead) {
    const GameConfig config;
    FenkSim sim(FenkSim::GameViewWidth, FenkSim::GameViewHeight, config);
    const auto depthWithLead = [&](int seed, float lead) {
        BotPacer bot(config.bots, seed);
        bot.Spawn(195, 190, 0, 0, sim.viewW, 0, 0);
        std::set<int> held;
        for (int step = 0; step < 20 * 120; ++step) {
            // Set again before each tick, so the lead stays constant however fast the bot falls. A
            // positive lead puts the player above the bot.
            sim.player.y = bot.Y() - lead;
            sim.cameraY = bot.Y() - 400;
            bot.Tick(FenkSim::StepSeconds, BotFrame::Of(sim));
            held.insert(bot.AnchorId());
            EXPECT_TRUE(bot.X() >= 18 && bot.X() <= sim.viewW - 18);
        }
        EXPECT_GT(held.size(), 8u);
        return bot.Y();
    };

    float whenAhead = 0;
    float whenBehind = 0;
    for (int seed = 1; seed <= 10; ++seed) {
        sim.GenerateLevelForVerification(seed, 15'000);
        whenAhead += depthWithLead(seed, 600);
        whenBehind += depthWithLead(seed, -600);
    }
    // The depths are summed over ten seeds, so a single level may go the other way.
    EXPECT_GT(whenBehind, whenAhead * 1.05f);
}

} // namespace
} // namespace tendrio::game
