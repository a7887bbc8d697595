/*
 * Checks how a versus match is decided from both scores, the chase clock and who is still alive.
 * The event calls and Tick return whether the match is decided, and the outcome is read
 * afterwards. Equal scores count as a loss for the local player in the chase, spectating and
 * challenge cases.
 */
#include <gtest/gtest.h>

#include "game/core/versus/VersusContext.h"

namespace tendrio::game {
namespace {

using enum VersusOutcome;

// Gives the chaser 30 seconds and sets no target score.
VersusContext LiveRound() {
    return {1, "Rival", 30, true, 0};
}

VersusContext ChallengeOf(int target) {
    return {1, "Ghost", 0, false, target};
}

TEST(VersusContext, AChaseIsWonByPassingTheScoreAndLostByTheClock) {
    VersusContext chase = LiveRound();
    EXPECT_FALSE(chase.OnOpponentFinished(500, 500, true));
    // Leaves one second on the clock; the copy below lets the same moment end in both ways.
    EXPECT_FALSE(chase.Tick(29, 500));

    VersusContext late = chase;
    EXPECT_TRUE(late.Tick(2, 500));
    EXPECT_EQ(late.Outcome(), Loss);
    EXPECT_EQ(late.ChaseTimeLeft(), 0);

    // The clock also runs out in this tick, so passing the score takes precedence over the time.
    EXPECT_TRUE(chase.Tick(2, 501));
    EXPECT_EQ(chase.Outcome(), Win);
}

TEST(VersusContext, WhoeverDiesFirstWatchesAndNeedsTheHigherScore) {
    for (const auto& [theirs, outcome] : {std::pair{799, Win}, {800, Loss}, {801, Loss}}) {
        VersusContext round = LiveRound();
        EXPECT_FALSE(round.OnLocalDied(800, false, 100));
        EXPECT_EQ(round.Phase(), VersusPhase::Spectating);
        EXPECT_TRUE(round.OnOpponentFinished(theirs, 800, false));
        EXPECT_EQ(round.Outcome(), outcome) << theirs;
    }
}

TEST(VersusContext, AChallengeIsUntimedAndDecidedAtDeath) {
    for (const auto& [mine, outcome] : {std::pair{1250, Win}, {1200, Loss}}) {
        VersusContext challenge = ChallengeOf(1200);
        EXPECT_TRUE(challenge.OnLocalDied(mine, false, 0));
        EXPECT_EQ(challenge.Outcome(), outcome) << mine;
    }
    // A chase time of 0 means no limit, so even 1000 seconds do not end it.
    VersusContext chase = ChallengeOf(1200);
    chase.OnOpponentFinished(1200, 100, true);
    EXPECT_FALSE(chase.Tick(1000, 100));
}

TEST(VersusContext, ADecidedMatchStaysAsItIs) {
    VersusContext round = LiveRound();
    EXPECT_TRUE(round.OnOpponentDisconnected(100, 200, true));
    EXPECT_TRUE(round.OpponentDisconnected());
    // True only repeats that the match is decided; 900 against 200 would otherwise be a loss.
    EXPECT_TRUE(round.OnOpponentFinished(900, 200, false));
    EXPECT_TRUE(round.OnLocalDied(200, true, 900));
    round.Decide(Loss);
    EXPECT_EQ(round.Outcome(), Win);
    EXPECT_EQ(round.Target(), 100);
}

} // namespace
} // namespace tendrio::game
