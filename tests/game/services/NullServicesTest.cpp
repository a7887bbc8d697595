/*
 * Makes sure that the null services answer each request with a failure inside the call itself, so
 * a caller can go on at once, with no host or server to run.
 */
#include <gmock/gmock.h>

#include "game/services/null/NullServices.h"

namespace tendrio::game {
namespace {

TEST(NullServices, NoCallerIsLeftWaiting) {
    std::vector<ErrorText> errors;
    const auto failure = [&](const auto&, ErrorText error) { errors.push_back(error); };
    NullLeaderboardService boards;
    boards.UpdateProfile("Ada", "DE", failure);
    boards.FetchTop(GameMode::Endless, 100, failure);
    boards.FetchPlayerRank(GameMode::Endless, 10, failure);
    NullMatchService().JoinMatch("ABCD", failure);
    NullGhostStore().Fetch("someone", GameMode::Endless, LeaderboardPeriod::Weekly, failure);
    EXPECT_THAT(errors, testing::AllOf(testing::SizeIs(5), testing::Each("Offline.")));

    std::vector<bool> granted;
    const auto grant = [&](bool ok) { granted.push_back(ok); };
    NullAdsService().ShowRewarded(AdPlacements::Revive, grant);
    NullShopService().BuyNoAds("menu", grant);
    boards.SubmitStars(1, grant);
    // A missing callback must be accepted. It adds no answer, which is why four requests leave
    // three entries.
    boards.SubmitStars(1, nullptr);
    EXPECT_THAT(granted, testing::ElementsAre(false, false, false));
}

} // namespace
} // namespace tendrio::game
