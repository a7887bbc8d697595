/*
 * Runs a race between the local sim and three bots, checking the shared level, the countdown, the
 * placing and the respawn. Start must prepare the local sim before it builds the race from it. In
 * each step Advance moves the local sim first and then ticks the race, which moves the bots and
 * can also revive or stop the local player.
 */
#include <gmock/gmock.h>

#include "game/core/config/GameConfig.h"
#include "game/core/race/ChallengerRace.h"
#include "game/core/sim/FenkSim.h"

namespace tendrio::game {
namespace {

class ChallengerRaceTest : public testing::Test {
protected:
    void Start(int seed, float countdown) {
        local.SetRunSeed(seed);
        local.ResetRun();
        local.State = countdown > 0 ? GameState::Starting : GameState::Playing;
        local.countdownRemaining = countdown;
        race.emplace(local, std::array<std::string, 4>{"Me", "A", "B", "C"}, config.challengerRace,
                     std::array{TendrioColor::Yellow});
    }

    void Advance(float seconds) {
        for (int step = 0; step < RoundToInt(seconds / FenkSim::StepSeconds); ++step) {
            local.Step(FenkSim::StepSeconds);
            race->Tick(FenkSim::StepSeconds);
        }
    }

    const ChallengerRace::Racer& Racer(int index) const { return race->Racers()[index]; }

    GameConfig config;
    FenkSim local{FenkSim::GameViewWidth, FenkSim::GameViewHeight, config};
    // Optional because the race can only be built once the local sim has its seed; each further
    // Start replaces it.
    std::optional<ChallengerRace> race;
};

TEST_F(ChallengerRaceTest, AllWaitOnOneLevelForTheCountdown) {
    Start(7, 3);
    Advance(2.9f);
    EXPECT_FALSE(race->HasStarted());
    EXPECT_EQ(Racer(0).Color, TendrioColor::Yellow);
    EXPECT_EQ(Racer(3).Color, TendrioColor::Green);
    for (const auto& racer : race->Racers()) {
        EXPECT_EQ(racer.Sim->LevelFingerprint(), local.LevelFingerprint());
        EXPECT_EQ(racer.Sim->player.y, local.player.y);
        EXPECT_TRUE(racer.Sim->stars.empty());
    }

    Advance(0.6f);
    // 2.9 + 0.6 seconds less the countdown of 3 leaves 0.5, give or take a few steps.
    EXPECT_NEAR(race->Elapsed(), 0.5f, 0.02f);
    EXPECT_GT(Racer(1).Distance, 0);
}

TEST_F(ChallengerRaceTest, BotsFinishTheRaceAndArePlacedByTime) {
    for (const int seed : {1, 2, 3}) {
        Start(seed, 0);
        Advance(150);
        // Starts at 1 because nobody steers racer 0.
        for (int bot = 1; bot < ChallengerRace::RacerCount; ++bot) {
            EXPECT_TRUE(Racer(bot).Finished()) << seed;
            EXPECT_TRUE(Racer(bot).Sim->Events.empty());
        }
        const auto& order = race->Order();
        EXPECT_LT(Racer(order[0]).FinishTime, Racer(order[1]).FinishTime);
        EXPECT_LT(Racer(order[1]).FinishTime, Racer(order[2]).FinishTime);
        EXPECT_EQ(Racer(order[2]).Place, 3);
    }
}

TEST_F(ChallengerRaceTest, ACrashKeepsTheDistanceAndCostsTheRespawnTime) {
    Start(7, 0);
    Advance(0.5f);
    local.EndRun("meteor");
    Advance(2.9f);
    EXPECT_EQ(local.State, GameState::GameOver);
    EXPECT_EQ(Racer(0).Deaths, 1);
    EXPECT_GT(Racer(0).Distance, 0);
    EXPECT_EQ(Racer(0).Place, 4);

    // With the 2.9 seconds before, this passes 3 seconds since the crash, when the player is back.
    Advance(0.2f);
    EXPECT_EQ(local.State, GameState::Playing);
}

TEST_F(ChallengerRaceTest, RacersWhoFinishInOneStepAreToldApart) {
    // Changed before Start, which hands these settings to the race.
    config.challengerRace.finishDistanceMeters = 40;
    Start(7, 0);
    ASSERT_EQ(race->FinishDistance(), 100);
    local.distanceScore = 200;
    Racer(2).Sim->distanceScore = 400;
    race->Tick(0.01f);

    // The finish time is interpolated within the step: going from 0 to 200, racer 0 passes 100
    // halfway through the 0.01 seconds, and racer 2, going to 400, after a quarter. Those who have
    // not finished come after them.
    EXPECT_FLOAT_EQ(Racer(0).FinishTime, 0.005f);
    EXPECT_FLOAT_EQ(Racer(2).FinishTime, 0.0025f);
    EXPECT_THAT(race->Order(), testing::ElementsAre(2, 0, 1, 3));
    EXPECT_FALSE(local.player.alive);
}

} // namespace
} // namespace tendrio::game
