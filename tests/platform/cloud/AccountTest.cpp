#include "platform/base/Files.h"
#include "platform/base/Notices.h"
#include "tests/platform/cloud/CloudFixture.h"

namespace tendrio::cloud {
namespace {

using namespace std::chrono_literals;
using Account = CloudFixture;
using RemoteConfiguration = CloudFixture;

TEST_F(Account, IsKeptAcrossLaunchesPerServerAndOnlyForItsOwner) {
    const Timestamp createdAt = player->Auth().CurrentUser()->createdAt;
    EXPECT_LT(WallClock::Now() - createdAt, 1s);
    server.TakeDown();
    Relaunch();
    EXPECT_EQ(host.Await(player->Auth().SignInAnonymously()).uid, uid);
    EXPECT_EQ(player->Auth().CurrentUser()->createdAt, createdAt);

    Settings elsewhere = server.SettingsFor();
    using enum std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(elsewhere.dataFolder / "cloud/test/account.json").permissions(),
              owner_read | owner_write);
    elsewhere.serverName = "other";
    EXPECT_FALSE(Client(elsewhere).Auth().CurrentUser());
}

TEST_F(Account, SigningOutLeavesNothingOfThePlayerForTheNext) {
    host.Await(Documents().List(global));
    player->Auth().SignOut();
    EXPECT_EQ(Outcome(Documents().List(global)), "UNAUTHENTICATED");
    EXPECT_EQ(Outcome(Documents().Save(WriteBatch().Set(global + "/shop", {}))), "UNAUTHENTICATED");

    server.TakeDown();
    EXPECT_EQ(Outcome(player->Auth().SignInAnonymously()), "UNAVAILABLE");
    server.BringBack();
    EXPECT_NE(host.Await(player->Auth().SignInAnonymously()).uid, uid);
    EXPECT_EQ(Outcome(Documents().List(global)), "PERMISSION_DENIED");
}

TEST_F(Account, ThatTheServerDoesNotKnowIsSetAsideForANewOne) {
    TestCloud wiped("");
    Settings settings = server.SettingsFor();
    settings.transport = wiped.SettingsFor().transport;
    player.reset();
    Client stranded(settings);

    ExpectLog("does not know the account");
    EXPECT_EQ(Outcome(stranded.Documents().Get("config/platform")), "UNAUTHENTICATED");
    EXPECT_TRUE(std::filesystem::exists(settings.dataFolder / "cloud/test" / uid / "rejected-account.json"));
    EXPECT_NE(host.Await(stranded.Auth().SignInAnonymously()).uid, uid);
    EXPECT_EQ(Outcome(stranded.Documents().Get("config/platform")), "OK");
}

namespace fs = std::filesystem;

/// A folder in the file's place, which even root cannot read as a file, with the file inside it.
void MakeUnreadable(const fs::path& file) {
    const fs::path held = file.string() + ".held";
    fs::create_directory(held);
    fs::rename(file, held / "inside");
    fs::rename(held, file);
}

std::optional<std::string> InsideOf(const fs::path& folder) {
    return ReadFile(folder / "inside");
}

TEST_F(Account, ThatCannotBeReadIsNeitherReplacedNorWrittenOver) {
    const Settings settings = server.SettingsFor();
    const fs::path file = settings.dataFolder / "cloud/test/account.json";
    const fs::path spare = file.string() + ".spare";
    const std::string secret = ReadFile(file).value();
    player.reset();

    MakeUnreadable(file);
    MakeUnreadable(spare);
    Notices::Take();
    {
        ExpectLog("No copy of the account");
        Client held(settings);
        EXPECT_FALSE(held.Auth().CurrentUser());
        EXPECT_EQ(held.Auth().UnreadableAccount(), file);
        EXPECT_EQ(Outcome(held.Auth().SignInAnonymously()), "UNAVAILABLE");
        const auto notices = Notices::Take();
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices[0], (Notice{NoticeKind::AccountUnreadable, file.string()}));
    }
    EXPECT_EQ(InsideOf(file), secret);
    EXPECT_EQ(InsideOf(spare), secret);

    // With one copy that can be read, the other is set aside and made anew.
    fs::rename(spare / "inside", file.parent_path() / "moved");
    fs::remove(spare);
    fs::rename(file.parent_path() / "moved", spare);
    ExpectLog("made anew from the other copy");
    Client mended(settings);
    EXPECT_EQ(host.Await(mended.Auth().SignInAnonymously()).uid, uid);
    EXPECT_EQ(ReadFile(file), secret);
    EXPECT_EQ(InsideOf(file.string() + ".damaged"), secret);
    EXPECT_EQ(ReadFile(spare), secret);
}

TEST_F(Account, CallsEndAsCancelledWhenTheirClientGoes) {
    server.SetNetwork(TestCloud::MainDevice, TestCloud::Network::Silent);
    const auto listener = Documents().ListenToDocument("config/platform", [](const auto&) {});
    const auto read = Documents().Get("config/platform");
    const auto save = Documents().Save(WriteBatch().Set(global + "/shop", {}));
    const auto transaction = Documents().RunTransaction([](Transaction& t) -> Task<> { co_await t.Get("config/a"); });
    player.reset();
    host.Step(2);
    EXPECT_TRUE(read.IsCancelled() && save.IsCancelled() && transaction.IsCancelled());
}

TEST(SecondPlayer, GoesOnAfterTheEngineRestartsInTheMiddleOfItsCalls) {
    TestCloud server("");
    std::optional<HeadlessHost> host(std::in_place);
    const auto rival = server.NewClient("rival");
    const std::string save = "users/" + host->Await(rival->Auth().SignInAnonymously()).uid + "/global/shop";
    rival->Documents().Save(WriteBatch().Set(save, {{"first", 1}}));
    host.emplace();
    host->Await(rival->Documents().Save(WriteBatch().Merge(save, {{"second", 2}})));
    EXPECT_EQ(server.Operator().Get(save).Fields().size(), 2);
}

TEST_F(RemoteConfiguration, WaitsForActivationHonoursTheMaximumAgeAndIsKept) {
    const auto refresh = [&] {
        host.Await(player->RemoteConfig().Fetch(1min));
        return host.Await(player->RemoteConfig().Activate());
    };
    server.SetRemoteConfig(R"({"price": {"value": 50}})");
    host.Await(player->RemoteConfig().Fetch(1min));
    EXPECT_TRUE(player->RemoteConfig().Values().empty());
    EXPECT_TRUE(host.Await(player->RemoteConfig().Activate()));

    server.SetRemoteConfig(R"({"price": {"value": 60}})");
    Relaunch();
    EXPECT_EQ(player->RemoteConfig().Values().at("price"), R"({"group":"default","value":50})");
    EXPECT_FALSE(refresh());
    host.Step(1, 61);
    EXPECT_TRUE(refresh());
    EXPECT_EQ(player->RemoteConfig().Values().at("price"), R"({"group":"default","value":60})");
}

} // namespace
} // namespace tendrio::cloud
