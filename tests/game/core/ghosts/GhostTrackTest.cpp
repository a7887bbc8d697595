/*
 * Checks when a ghost sample is due and how a track turns samples into a state at any time. A
 * track is filled either at once by LoadReplay or live by Add, and must be cleared before it goes
 * from the first to the second.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "game/core/ghosts/GhostRecorder.h"
#include "game/core/ghosts/GhostTrack.h"

namespace tendrio::game {
namespace {

// The second position grows as 100 times the square of t - 1. At 2.5 a curve therefore gives 225,
// where a straight line would give 250.
const std::vector<GhostSample> Dive{
    {1, 0, 0, 0, true}, {2, 10, 100, 5, true}, {3, 20, 400, 10, true, true, 7, 50, 60}, {4, 30, 900, 20, false}};

TEST(GhostRecorder, DoesNotCatchUpOnMissedSamples) {
    GhostRecorder recorder(10);
    // The sample taken late at 0.35 moves the next one to 0.45; those missed at 0.2 and 0.3 are
    // not made up.
    const std::pair<float, bool> asks[] = {{0, true},     {0.05f, false}, {0.1f, true},
                                           {0.35f, true}, {0.44f, false}, {0.46f, true}};
    for (const auto& [time, due] : asks) EXPECT_EQ(recorder.ShouldSample(time), due) << time;
    recorder.Reset();
    EXPECT_TRUE(recorder.ShouldSample(0));
}

TEST(GhostTrack, CurvesBetweenSamplesAndHoldsAtTheEnds) {
    GhostTrack track;
    EXPECT_FALSE(track.Sample(1));
    track.LoadReplay(Dive);

    EXPECT_EQ(track.Sample(0), Dive.front());
    EXPECT_EQ(track.Sample(NAN), Dive.front());
    EXPECT_EQ(track.Sample(9), Dive.back());
    EXPECT_FALSE(track.Sample(3.5f)->alive) << "the flags are the later sample's";
    EXPECT_EQ(track.Sample(2.5f), (GhostSample{2.5f, 15, 225, 8, true, true, 7, 50, 60}));
    EXPECT_EQ(track.Sample(1.5f)->score, 2) << "ties round to even";
}

TEST(GhostTrack, TheLiveDelayRisesFastAndSinksSlowly) {
    GhostTrack track;
    track.Add({.t = 1}, 3);
    EXPECT_FLOAT_EQ(track.Delay(), 0.925f);
    track.Add({.t = 3}, 3);
    EXPECT_FLOAT_EQ(track.Delay(), 0.9105f);

    // Times that are equal, older or not finite are dropped whole, leaving the delay untouched
    // too.
    for (const float stale : {3.0f, 2.0f, NAN, INFINITY}) track.Add({.t = stale}, 9);
    EXPECT_EQ(track.Count(), 2);
    EXPECT_FLOAT_EQ(track.Delay(), 0.9105f);
}

TEST(GhostTrack, AReplayTakesNoLiveSamplesUntilItIsCleared) {
    GhostTrack track;
    track.LoadReplay(Dive);
    track.Sample(3.9f);
    track.MarkDead(20);
    track.Add({.t = 5}, 5);
    EXPECT_EQ(track.LatestTime(), 4);
    EXPECT_EQ(track.Delay(), 0);

    track.Clear();
    track.Add({.t = 5}, 5);
    track.Add({.t = 6, .x = 10}, 6);
    EXPECT_EQ(track.Sample(5.5f)->x, 5);
    EXPECT_FALSE(track.IsDead());
}

} // namespace
} // namespace tendrio::game
