/*
 * Drives a bot director by hand with fixed time steps, scores and gaps, and watches for the
 * signals it returns. Each test begins with an opening bot that has spawned and settled, so what
 * follows measures only its patience, exit or replacement.
 */
#include <gtest/gtest.h>

#include "game/core/bots/BotDirector.h"

namespace tendrio::game {
namespace {

class BotDirectorTest : public testing::Test {
protected:
    // A quarter is exact in binary, so the sums of seconds can be compared for equality.
    static constexpr float Step = 0.25f;
    static constexpr float Never = -1;

    BotDirectorTest() { StartRun(); }

    /// Leaves the opening bot racing and settled.
    void StartRun() {
        director.Reset();
        EXPECT_EQ(director.Tick(Step, 0, 0, false), BotSignal::Spawn);
        // While the bot settles, even a gap of 1000 must give no signal.
        EXPECT_EQ(SecondsUntilSignal(1000, BotConfig{}.settleSeconds), Never);
    }

    // Time is counted before the signal is returned, so a signal on the first tick gives 0.25.
    float SecondsUntilSignal(float gap, float most = 60, bool suspended = false) {
        for (float seconds = Step; seconds <= most; seconds += Step) {
            if (director.Tick(Step, 100, gap, suspended) != BotSignal::None) return seconds;
        }
        return Never;
    }

    BotDirector director{BotConfig{}, 1};
};

TEST_F(BotDirectorTest, TheGapDecidesWhenAndHowABotLeaves) {
    const std::tuple<float, float, BotExit> cases[] = {
        {75, Never, BotExit::None},    {-75, Never, BotExit::None},       {76, 5, BotExit::PulledAhead},
        {-76, 3, BotExit::LeftBehind}, {190, Step, BotExit::PulledAhead}, {-190, Step, BotExit::LeftBehind},
    };
    // A gap of 75 is still tolerated either way; past it a bot has 5 s ahead or 3 s behind, and at
    // 190 it leaves on the first tick.
    for (const auto& [gap, seconds, exit] : cases) {
        StartRun();
        EXPECT_EQ(SecondsUntilSignal(gap), seconds) << gap;
        EXPECT_EQ(director.Exit(), exit) << gap;
    }
}

TEST_F(BotDirectorTest, PatienceComesBackWhileSuspended) {
    EXPECT_EQ(SecondsUntilSignal(100, 4), Never);
    EXPECT_EQ(SecondsUntilSignal(1000, 1, true), Never);
    // Four of the 5 seconds were used and one came back while suspended, leaving 2.
    EXPECT_EQ(SecondsUntilSignal(100), 2);
}

TEST_F(BotDirectorTest, ACrashedBotIsRemovedAndTheNextComesLater) {
    EXPECT_TRUE(director.IsOpeningBot());
    EXPECT_EQ(director.NotifyCrashed(), BotSignal::BeginExit);
    EXPECT_EQ(director.NotifyCrashed(), BotSignal::None);
    EXPECT_EQ(SecondsUntilSignal(0), 1.5f);
    EXPECT_EQ(director.Phase(), BotPhase::Waiting);

    // The bot was removed at score 100, and 519 is still too early for the next.
    EXPECT_EQ(director.Tick(Step, 519, 0, false), BotSignal::None);
    EXPECT_EQ(director.Tick(Step, 600, 0, false), BotSignal::Spawn);
    EXPECT_FALSE(director.IsOpeningBot());

    director.Abandon(1000);
    // A second call changes nothing: the next score stays within 1420 to 1500, counted from 1000.
    director.Abandon(5000);
    EXPECT_NEAR(director.NextSpawnScore(), 1460, 40);
}

} // namespace
} // namespace tendrio::game
