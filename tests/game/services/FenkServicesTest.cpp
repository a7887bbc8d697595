/*
 * Checks how the set of services is put together from what the app layer provides, and how it
 * behaves online, offline and with no server to reach. CreateDefault takes the wallet from its
 * hook, and the ads too when its flag is true; CreateOffline ignores both hooks. Services in one
 * set share an account: starting the leaderboard makes the ghosts available and gives the match
 * service the name for its seat.
 */
#include "game/core/services/ProviderHooks.h"
#include "game/services/FenkServices.h"
#include "game/services/device/PlayerPrefsWalletService.h"
#include "game/services/null/NullServices.h"
#include "platform/scene/GameObject.h"
#include "tests/game/services/OnlineFixture.h"

namespace tendrio::game {
namespace {

class ServiceSet : public OnlineFixture {
protected:
    GameObject& audioHost = GameObject::Create("Game");
};

TEST_F(ServiceSet, TakesFromTheAppLayerOnlyWhenOnlineAndPlaying) {
    const auto wallet = std::make_shared<PlayerPrefsWalletService>();
    const auto ads = std::make_shared<NullAdsService>();
    // Both providers hand out the same object at each call, so comparing pointers below tells
    // whether a set took it from the hook or made its own.
    FenkWalletHook::SetProvider([wallet] { return wallet; });
    FenkAdsHook::SetProvider([ads] { return ads; });

    const FenkServices playing = FenkServices::CreateDefault(audioHost, true);
    EXPECT_TRUE(playing.Audio && playing.Shop && playing.Wallet == wallet && playing.Ads == ads);
    const FenkServices still = FenkServices::CreateDefault(audioHost, false);
    EXPECT_TRUE(!still.Audio && still.Wallet == wallet && still.Ads != ads);
    const FenkServices offline = FenkServices::CreateOffline(audioHost, true);
    EXPECT_TRUE(offline.Audio && offline.Wallet != wallet && offline.Ads != ads);
}

TEST_F(ServiceSet, SharesOneAccountAndLeavesItsRoomWhenDisposed) {
    server.Configure();
    FenkServices services = FenkServices::CreateDefault(audioHost, false);
    EXPECT_FALSE(services.Ghosts->Available());
    Start(*services.Leaderboard);
    EXPECT_TRUE(services.Ghosts->Available());

    Ask<std::optional<std::string>, ErrorText>(
        [&](auto done) { services.Match->CreateMatch(GameMode::Endless, done); });
    // Kept from before Dispose, so that the same seat is looked at once the player has left.
    const std::string seat = "matches/" + services.Match->RoomCode() + "/seats/" + services.Leaderboard->Uid();
    EXPECT_EQ(server.RoomNode(seat)["name"], services.Leaderboard->Username());
    services.Dispose();
    EXPECT_TRUE(server.RoomNode(seat).IsNull());
}

TEST_F(ServiceSet, AnswersAtOnceAfterAStartUpWithoutAServer) {
    ExpectLog("The cloud is unavailable");
    ExpectLog("Sign-in failed");
    // First no server is configured at all, then one is configured but down; both must end in the
    // same answers.
    for (const bool hasAddress : {false, true}) {
        if (hasAddress) server.Configure();
        server.TakeDown();
        const FenkServices services = FenkServices::CreateDefault(audioHost, false);
        EXPECT_EQ(Start(*services.Leaderboard), std::tuple(false, false));

        std::vector<ErrorText> errors;
        const auto note = [&](auto, ErrorText error) { errors.push_back(error); };
        services.Leaderboard->FetchTop(GameMode::Endless, 10, note);
        services.Leaderboard->FetchRivals(GameMode::Endless, {}, note);
        services.Leaderboard->FetchRankWindowBelow(GameMode::Endless, 10, 10, note);
        services.Leaderboard->FetchPlayerRank(GameMode::Endless, 10, note);
        services.Ghosts->Fetch("somebody", GameMode::Endless, LeaderboardPeriod::Global, note);
        services.Match->CreateMatch(GameMode::Endless, note);
        services.Match->JoinMatch("ABCD", note);
        // Nothing runs the host between the seven calls and this check, so an answer that came
        // later would be absent from the list.
        EXPECT_EQ(errors, std::vector<ErrorText>(7, "Not connected."));
        EXPECT_FALSE(Succeeds([&](auto done) { services.Leaderboard->SubmitStars(1, done); }));
    }
}

} // namespace
} // namespace tendrio::game
