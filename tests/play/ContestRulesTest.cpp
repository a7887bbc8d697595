/*
 * The rules behind contests are called directly with fixed inputs: the ladder of rival scores,
 * round seeds, bot names and what is shown of an opponent.
 */
#include <gmock/gmock.h>

#include "game/driver/boards/RivalLadder.h"
#include "game/driver/contests/BotNames.h"
#include "game/driver/contests/ChallengerOdds.h"
#include "game/driver/contests/VersusRoom.h"
#include "platform/host/HeadlessHost.h"

namespace tendrio::game {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

TEST(RivalRungs, ReachPastTheBestInEqualRatios) {
    // Seven equal steps lead from 800 to 5750, each a factor of about 1.325: 800, 1060, 1405 and
    // so on.
    EXPECT_THAT(BuildRivalRungs({}, 500, 5000), ElementsAre(800, 1060, 1405, 1863, 2469, 3273, 4338, 5750));
    EXPECT_THAT(BuildRivalRungs({}, 500, 0), ElementsAre(800, 962, 1156, 1389, 1670, 2007, 2413, 2900));
    EXPECT_THAT(BuildRivalRungs({.perRun = 0}, 500, 5000), ElementsAre(800));
    EXPECT_THAT(BuildRivalRungs({.perRun = 40}, 500, 5000), SizeIs(16));
}

TEST(RoundSeeds, AreWhatEveryBuildWorksOut) {
    EXPECT_EQ(RoundSeed(12345, 1), -226969851);
    EXPECT_EQ(RoundSeed(-7, 2), 1920746138);
}

TEST(BotNames, PreferRivalsAndNeverComeTwiceRunning) {
    const HeadlessHost host;
    BotNames names;
    std::vector<LeaderboardEntry> rivals(2);
    rivals[0].displayName = " ";
    rivals[1].displayName = "Ada";
    const std::string fallback[] = {"NOVA"};
    EXPECT_EQ(names.Next(rivals, fallback), "Ada");
    // Ada was the last name given and the other rival's is blank, so the fallback is used. After
    // that NOVA is barred too, and the built-in "RIVAL" remains.
    EXPECT_EQ(names.Next(rivals, fallback), "NOVA");
    EXPECT_EQ(names.Next({}, fallback), "RIVAL");
}

TEST(ChallengerOdds, AGhostIsCutOnlyWhereEnoughIsLeftToReplay) {
    GhostRun run;
    for (int index = 0; index < 40; ++index) run.samples.push_back({.score = run.score = 10 * index, .alive = true});
    EXPECT_FALSE(ChallengerOdds::CutShort(run, 150));
    // The samples score 0, 10 and so on up to 390. The cut ends on the first one to reach 151,
    // which is 160 at index 16, and so leaves 17 samples.
    EXPECT_TRUE(ChallengerOdds::CutShort(run, 151));
    EXPECT_EQ(run.score, 160);
    EXPECT_THAT(run.samples, SizeIs(17));
    EXPECT_FALSE(run.samples.back().alive);
}

TEST(ChallengerOdds, ALossLooksCloseButNeverExceedsTheRealScore) {
    using ChallengerOdds::OpponentScoreToShow;
    EXPECT_EQ(OpponentScoreToShow(false, 100, 0, 900), 112);
    EXPECT_EQ(OpponentScoreToShow(false, 100, 300, 900), 300);
    // A lost round shows a little more than the player's 5000. The last argument is a ceiling,
    // which lowers 5140 to 5050 in the next line; the third is a floor.
    EXPECT_EQ(OpponentScoreToShow(false, 5000, 0, 9000), 5140);
    EXPECT_EQ(OpponentScoreToShow(false, 5000, 0, 5050), 5050);
    EXPECT_EQ(OpponentScoreToShow(true, 500, 0, 420), 420);
}

} // namespace
} // namespace tendrio::game
