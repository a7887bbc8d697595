/*
 * Pins the week arithmetic, the fixed strings used for analytics, and the hooks through which a
 * provider is registered and built. The vocabulary checks are plain lookups on constant inputs.
 * The other two tests go through process-wide state, the clock that WallClock::Set replaces and
 * the provider held by a hook, so the order of their calls matters.
 */
#include <gtest/gtest.h>

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/core/services/FenkWeek.h"
#include "game/core/services/NullAnalyticsService.h"
#include "game/core/services/ProviderHooks.h"

namespace tendrio::game {
namespace {

using namespace std::chrono;

TEST(FenkWeek, TurnsOnMondayAtMidnight) {
    const UtcTime monday = sys_days(2024y / January / 1);
    // Week 0 starts on Monday 5 January 1970: this Monday is day 19723, and 2817 * 7 = 19719
    // leaves 4. The epoch, a Thursday before that, still gives 0 and not -1.
    EXPECT_EQ(FenkWeek::IndexAt(monday - 1ms), 2816);
    EXPECT_EQ(FenkWeek::StartOf(2817), monday);
    EXPECT_EQ(FenkWeek::IndexAtMs(0), 0);

    WallClock::Set(monday + 1h);
    EXPECT_EQ(FenkWeek::Current(), 2817);
    EXPECT_EQ(FenkWeek::Remaining(), days(7) - 1h);
}

TEST(AnalyticsVocabulary, BucketsScoresAndTranslatesEndReasons) {
    const std::pair<int, const char*> buckets[] = {{-5, "0-999"},       {999, "0-999"},      {1000, "1000-4999"},
                                                   {4999, "1000-4999"}, {5000, "5000-9999"}, {9999, "5000-9999"},
                                                   {10000, "10000+"}};
    for (const auto& [best, bucket] : buckets) EXPECT_STREQ(AnalyticsUserProperties::ScoreBucket(best), bucket);
    // A reason may be renamed, as fall is to void, or kept, or have no counterpart: versus gives
    // an empty result.
    EXPECT_EQ(AnalyticsFailReason::FromSimReason("fall"), "void");
    EXPECT_FALSE(AnalyticsFailReason::FromSimReason("versus"));
    EXPECT_EQ(AnalyticsFailReason::FromSimReason("meteor"), "meteor");
    EXPECT_EQ(AnalyticsFailReason::FromSimReason("timeout"), "time_expired");

    // The versus flag outweighs the mode.
    EXPECT_STREQ(AnalyticsMode::For(GameMode::TimeTrial, true), "pvp");
    EXPECT_STREQ(AnalyticsMode::For(GameMode::TimeTrial, false), "time_trial");
    EXPECT_STREQ(AnalyticsMode::For(GameMode::Endless, false), "endless");
    EXPECT_STREQ(AnalyticsButtons::ModeSelect(GameMode::TimeTrial), "mode_select_time_trial");
    EXPECT_STREQ(AnalyticsButtons::ModeSelect(GameMode::Endless), "mode_select_endless");
    EXPECT_STREQ(AnalyticsButtons::ForTab(LeaderboardTab::Stars), "stars");
    EXPECT_STREQ(AnalyticsButtons::ForTab(LeaderboardTab::Run), "run");
    EXPECT_STREQ(AnalyticsButtons::ForPeriod(LeaderboardPeriod::Global), "global");
    EXPECT_STREQ(AnalyticsButtons::ForPeriod(LeaderboardPeriod::Weekly), "weekly");
}

TEST(ProviderHook, ServesItsProviderForOneLifeOfTheApp) {
    FenkAnalyticsHook::SetProvider([] { return std::make_shared<NullAnalyticsService>(); });
    EXPECT_TRUE(FenkAnalyticsHook::Create());
    // The two hooks do not share a provider, so setting one for analytics leaves ads without any.
    EXPECT_FALSE(FenkAdsHook::Create());
    ResetProcessState();
    EXPECT_FALSE(FenkAnalyticsHook::Create());
}

} // namespace
} // namespace tendrio::game
