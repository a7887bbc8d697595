/*
 * Runs clients against a TestCloud to check that a player's stored account survives relaunches,
 * damage and refusal. The account lies on disk twice, as account.json and its spare; tests change
 * or hide these copies, start a new Client on the same folder, and look at who is signed in, what
 * the files hold and which notices were posted. A copy found unfit is set aside under a free name,
 * and no new account is made while the copies there are cannot be read. Further tests cover
 * cancelled calls, an engine restart and remote configuration.
 */
#include "platform/base/Files.h"
#include "platform/base/Notices.h"
#include "tests/main/FileTrouble.h"
#include "tests/platform/cloud/CloudFixture.h"

namespace tendrio::cloud {
namespace {

using namespace std::chrono_literals;
using Account = CloudFixture;
using RemoteConfiguration = CloudFixture;

TEST_F(Account, IsKeptAcrossLaunchesPerServerAndOnlyForItsOwner) {
    const Timestamp createdAt = player->Auth().CurrentUser()->createdAt;
    EXPECT_LT(WallClock::Now() - createdAt, 1s);
    // With the server down, the rest can only come from what the last launch kept on disk.
    server.TakeDown();
    Relaunch();
    EXPECT_TRUE(player->Auth().IsConfirmed());
    EXPECT_EQ(host.Await(player->Auth().SignInAnonymously()).uid, uid);
    EXPECT_EQ(player->Auth().CurrentUser()->createdAt, createdAt);

    Settings elsewhere = server.SettingsFor();
    using enum std::filesystem::perms;
    // The file holds the secret that signs the player in, so nobody else may read it.
    EXPECT_EQ(std::filesystem::status(elsewhere.dataFolder / "cloud/test/account.json").permissions(),
              owner_read | owner_write);
    elsewhere.serverName = "other";
    // The data folder is the same and only the server name differs, so the account belongs to the
    // name and not to the folder.
    EXPECT_FALSE(Client(elsewhere).Auth().CurrentUser());
}

TEST_F(Account, SigningOutLeavesNothingOfThePlayerForTheNext) {
    host.Await(Documents().List(global));
    player->Auth().SignOut();
    EXPECT_EQ(Outcome(Documents().List(global)), "UNAUTHENTICATED");
    EXPECT_EQ(Outcome(Documents().Save(WriteBatch().Set(global + "/shop", {}))), "UNAUTHENTICATED");

    server.TakeDown();
    // Nothing is left on disk to sign in with, so a new account is needed, and that takes the
    // server.
    EXPECT_EQ(Outcome(player->Auth().SignInAnonymously()), "UNAVAILABLE");
    server.BringBack();
    EXPECT_NE(host.Await(player->Auth().SignInAnonymously()).uid, uid);
    EXPECT_EQ(Outcome(Documents().List(global)), "PERMISSION_DENIED");
}

namespace fs = std::filesystem;

/// A player whose account holds 2 stars on the server, between two launches.
class AccountCopies : public CloudFixture {
protected:
    AccountCopies() {
        host.Await(Documents().Save(WriteBatch().Set(global + "/inventory", {{"stars", 2}})));
        // Ends the first client, so nothing but the test touches the copies until a test starts
        // another.
        player.reset();
    }

    // Proves that the server takes the account, which a matching uid on its own would not.
    Value Stars(Client& client) { return host.Await(client.Documents().Get(global + "/inventory"))["stars"]; }

    static void Write(const fs::path& file, const Value& account) {
        WriteFileAtomically(file, protocol::ToJson(account), FileAccess::OwnerOnly);
    }

    // Order matters: each of these builds on one declared earlier, and all are set before the
    // constructor's body runs.
    const Settings settings = server.SettingsFor();
    const fs::path folder = settings.dataFolder / "cloud/test";
    const fs::path main = folder / "account.json";
    const fs::path spare = main.string() + ".spare";
    const std::string whole = ReadFile(main).value();
    const Value account = protocol::FromJson(whole);
};

/// The secret is in hex, so one bit of it changed still reads as a secret.
std::string WithBitOfSecretFlipped(const std::string& account, int bit) {
    std::string changed = account;
    // The 10 skips the text searched for, so bit 0 is the secret's first character; its lowest bit
    // is turned over.
    changed[changed.find("\"secret\":\"") + 10 + bit] ^= 1;
    return changed;
}

/// Still a user ID, but another.
std::string WithByteOfUidChanged(const std::string& account, int at) {
    std::string changed = account;
    char& digit = changed[changed.find("\"uid\":\"") + 7 + at];
    // A '0' becomes '1' and anything else '0', so the digit differs whatever it was.
    digit = digit == '0' ? '1' : '0';
    return changed;
}

TEST_F(AccountCopies, ComesBackWhenOneBitOfEitherCopyChangesAndKeepsTheChangedCopy) {
    const struct {
        const fs::path& damaged;
        std::string (*change)(const std::string&, int);
        const char* setAsideAs;
    } incidents[] = {
        {main, WithBitOfSecretFlipped, "account.json.damaged"},
        {spare, WithBitOfSecretFlipped, "account.json.spare.damaged"},
        {main, WithBitOfSecretFlipped, "account.json.damaged-2"},
        {main, WithByteOfUidChanged, "account.json.damaged-3"},
        {spare, WithByteOfUidChanged, "account.json.spare.damaged-2"},
    };
    std::vector<std::pair<fs::path, std::string>> keptAside;
    // The position moves on with each incident, so no two damaged copies hold the same bytes and a
    // mix-up among the kept files would show.
    for (int at = 0; const auto& [damaged, change, setAsideAs] : incidents) {
        SCOPED_TRACE(setAsideAs);
        const std::string changed = change(whole, at++);
        WriteFileAtomically(damaged, changed, FileAccess::OwnerOnly);
        {
            ExpectLog("copies of the account in");
            Client relaunched(settings);
            // Both copies can be read but differ, so the account stays unconfirmed until the
            // server has answered.
            EXPECT_FALSE(relaunched.Auth().IsConfirmed());
            EXPECT_EQ(host.Await(relaunched.Auth().SignInAnonymously()).uid, uid);
            EXPECT_EQ(Stars(relaunched), 2);
        }
        EXPECT_EQ(ReadFile(main), whole);
        EXPECT_EQ(ReadFile(spare), whole);
        keptAside.emplace_back(folder / setAsideAs, changed);
        for (const auto& [file, bytes] : keptAside) EXPECT_EQ(ReadFile(file), bytes) << file;
    }
}

TEST_F(AccountCopies, WithTheSecretChangedInOneAndTheIdInTheOtherAreMendedFromTheServersAnswer) {
    // One copy has the right uid and the other the right secret. The server accepts the right
    // secret, and its answer supplies the uid; both ways round are tried.
    const struct {
        std::string main, spare;
    } damages[] = {
        {WithBitOfSecretFlipped(whole, 0), WithByteOfUidChanged(whole, 0)},
        {WithByteOfUidChanged(whole, 1), WithBitOfSecretFlipped(whole, 1)},
    };
    for (const auto& damage : damages) {
        WriteFileAtomically(main, damage.main, FileAccess::OwnerOnly);
        WriteFileAtomically(spare, damage.spare, FileAccess::OwnerOnly);
        {
            ExpectLog("it is mended from the server's answer");
            Client relaunched(settings);
            EXPECT_EQ(host.Await(relaunched.Auth().SignInAnonymously()).uid, uid);
            EXPECT_EQ(Stars(relaunched), 2);
        }
        EXPECT_EQ(ReadFile(main), whole);
        EXPECT_EQ(ReadFile(spare), whole);
        EXPECT_FALSE(fs::exists(folder / uid / "rejected-account.json")) << "nothing was given up";
    }
}

TEST_F(AccountCopies, ThatDifferAreSwitchedWhenARequestIsRefusedBeforeTheSignIn) {
    const std::string changed = WithBitOfSecretFlipped(whole, 0);
    WriteFileAtomically(main, changed, FileAccess::OwnerOnly);
    ExpectLog("the other is tried");
    Client relaunched(settings);
    EXPECT_EQ(Outcome(relaunched.Documents().Get(global + "/inventory")), "UNAUTHENTICATED");
    // The refusal made the client switch to the spare, so the next request passes without a
    // sign-in.
    EXPECT_EQ(Stars(relaunched), 2);
    // Switching writes nothing; main is set aside and mended only by the sign-in that follows.
    EXPECT_EQ(ReadFile(main), changed);
    EXPECT_EQ(host.Await(relaunched.Auth().SignInAnonymously()).uid, uid);
    EXPECT_EQ(ReadFile(main), whole);
    EXPECT_EQ(ReadFile(main.string() + ".damaged"), changed);
}

TEST_F(AccountCopies, ThatDifferIsWrittenByNeitherWhileTheServerCannotSay) {
    const std::string changed = WithBitOfSecretFlipped(whole, 0);
    WriteFileAtomically(main, changed, FileAccess::OwnerOnly);
    server.TakeDown();
    {
        ExpectLog("copies of the account in");
        Client relaunched(settings);
        EXPECT_EQ(Outcome(relaunched.Auth().SignInAnonymously()), "UNAVAILABLE");
    }
    // Either copy could be the right one, so writing one over the other might destroy the account.
    EXPECT_EQ(ReadFile(main), changed);
    EXPECT_EQ(ReadFile(spare), whole);
}

TEST_F(AccountCopies, ThatReadsButIsNoAccountIsKeptAndNobodySignsUpOverIt) {
    Value dashed = account;
    dashed.Field("uid") = uid.substr(0, 4) + "-" + uid.substr(4);
    Value dated = account;
    dated.Field("createdAt") = "2026-12-29T11:52:04Z";
    const struct {
        Value unfit;
        const char* setAsideAs;
    } copies[] = {{dashed, ".damaged"}, {dated, ".damaged-2"}};
    std::vector<std::pair<fs::path, std::string>> keptAside;
    for (const auto& [unfit, setAsideAs] : copies) {
        SCOPED_TRACE(setAsideAs);
        Write(main, unfit);
        Write(spare, unfit);
        const std::string bytes = ReadFile(main).value();
        // Empties what earlier launches have posted, as ElementsAre below accepts exactly one
        // notice.
        Notices::Take();
        {
            ExpectLog("No copy of the account");
            Client held(settings);
            EXPECT_EQ(held.Auth().UnreadableAccount(), main);
            // UNAVAILABLE instead of a new uid: signing up would write over copies that may still
            // be mended.
            EXPECT_EQ(Outcome(held.Auth().SignInAnonymously()), "UNAVAILABLE");
            EXPECT_THAT(Notices::Take(), testing::ElementsAre(Notice{NoticeKind::AccountUnreadable, main.string()}));
        }
        EXPECT_EQ(ReadFile(main), bytes);
        EXPECT_EQ(ReadFile(spare), bytes);

        // Beside a whole account, it is set aside before the account is written in its place.
        Write(main, account);
        {
            ExpectLog("set aside as");
            Client mended(settings);
            EXPECT_EQ(host.Await(mended.Auth().SignInAnonymously()).uid, uid);
            EXPECT_EQ(Stars(mended), 2);
        }
        EXPECT_EQ(ReadFile(spare), whole);
        keptAside.emplace_back(spare.string() + setAsideAs, bytes);
        for (const auto& [file, kept] : keptAside) EXPECT_EQ(ReadFile(file), kept) << file;
    }
}

TEST_F(AccountCopies, ThatCannotBeReadForAMomentIsNeitherMovedNorSignedUpOver) {
    {
        const FailingReads failing(spare);
        Client relaunched(settings);
        EXPECT_EQ(host.Await(relaunched.Auth().SignInAnonymously()).uid, uid);
        EXPECT_EQ(Stars(relaunched), 2);
    }
    {
        const FailingReads failingMain(main);
        const FailingReads failingSpare(spare);
        ExpectLog("No copy of the account");
        Client held(settings);
        EXPECT_EQ(Outcome(held.Auth().SignInAnonymously()), "UNAVAILABLE");
    }
    for (const fs::path& copy : {main, spare}) {
        EXPECT_EQ(ReadFile(copy), whole) << copy;
        EXPECT_FALSE(fs::exists(copy.string() + ".damaged")) << copy;
    }
}

/// A client of a server that has lost the account: a new database behind the same name.
class RejectedAccount : public AccountCopies {
protected:
    std::unique_ptr<Client> Stranded() {
        Settings stranded = settings;
        // The data folder and server name stay, so the client finds the account on disk; only the
        // server that answers is another.
        stranded.transport = wiped.SettingsFor().transport;
        return std::make_unique<Client>(std::move(stranded));
    }

    TestCloud wiped{""};
};

TEST_F(RejectedAccount, IsKeptAsideBeforeANewOneIsMade) {
    const auto stranded = Stranded();
    ExpectLog("does not know the account");
    // Both copies are the same here, so there is no other to try and the account is kept aside on
    // this first refusal.
    EXPECT_EQ(Outcome(stranded->Documents().Get("config/platform")), "UNAUTHENTICATED");
    EXPECT_EQ(ReadFile(folder / uid / "rejected-account.json"), whole);
    EXPECT_NE(host.Await(stranded->Auth().SignInAnonymously()).uid, uid);
    EXPECT_EQ(Outcome(stranded->Documents().Get("config/platform")), "OK");
}

TEST_F(AccountCopies, WhoseCopiesAreBothRefusedIsKeptAsideTwiceBeforeANewOneIsMade) {
    const std::string changedMain = WithBitOfSecretFlipped(whole, 0);
    const std::string changedSpare = WithBitOfSecretFlipped(whole, 1);
    WriteFileAtomically(main, changedMain, FileAccess::OwnerOnly);
    WriteFileAtomically(spare, changedSpare, FileAccess::OwnerOnly);
    ExpectLog("does not know the account");
    Client relaunched(settings);
    EXPECT_NE(host.Await(relaunched.Auth().SignInAnonymously()).uid, uid);
    // The server still knows the player, but neither secret fits. The two copies differ, so each
    // is kept, main's first and the spare's as number 2.
    EXPECT_EQ(ReadFile(folder / uid / "rejected-account.json"), changedMain);
    EXPECT_EQ(ReadFile(folder / uid / "rejected-account-2.json"), changedSpare);
}

TEST_F(RejectedAccount, ThatCannotBeKeptAsideStaysWhereItIsAndNoneIsMadeOverIt) {
    // Even root cannot make a folder where a file is.
    fs::remove_all(folder / uid);
    WriteFileAtomically(folder / uid, "in the way");
    Notices::Take();
    const auto stranded = Stranded();
    ExpectLog("cannot be kept aside");
    EXPECT_EQ(Outcome(stranded->Documents().Get("config/platform")), "UNAUTHENTICATED");
    // A new account would overwrite the last copies of the old one, so none is made while these
    // cannot be kept.
    EXPECT_EQ(Outcome(stranded->Auth().SignInAnonymously()), "UNAVAILABLE");
    EXPECT_THAT(Notices::Take(), testing::Contains(Notice{NoticeKind::AccountNotKept, main.string()}));
    EXPECT_EQ(ReadFile(main), whole);
    EXPECT_EQ(ReadFile(spare), whole);
}

/// A folder in the file's place, which even root cannot read as a file, with the file inside it.
void MakeUnreadable(const fs::path& file) {
    const fs::path held = file.string() + ".held";
    fs::create_directory(held);
    // The file has to leave its name first, since a folder cannot be renamed over a file.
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
    ExpectLog("made anew from the account in use");
    Client mended(settings);
    EXPECT_EQ(host.Await(mended.Auth().SignInAnonymously()).uid, uid);
    EXPECT_EQ(ReadFile(file), secret);
    EXPECT_EQ(InsideOf(file.string() + ".damaged"), secret);
    EXPECT_EQ(ReadFile(spare), secret);
}

TEST_F(Account, CallsEndAsCancelledWhenTheirClientGoes) {
    // No answer comes on a silent network, so the calls below are still open when the client goes.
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
    // An optional, so that emplace can destroy the host and build another while the client lives
    // on.
    std::optional<HeadlessHost> host(std::in_place);
    const auto rival = server.NewClient("rival");
    const std::string save = "users/" + host->Await(rival->Auth().SignInAnonymously()).uid + "/global/shop";
    // Not awaited, so it is still under way when the host is replaced.
    rival->Documents().Save(WriteBatch().Set(save, {{"first", 1}}));
    host.emplace();
    host->Await(rival->Documents().Save(WriteBatch().Merge(save, {{"second", 2}})));
    // Two fields show that the first save arrived and came before the merge: lost, it would leave
    // one, and so would a Set that came last.
    EXPECT_EQ(server.Operator().Get(save).Fields().size(), 2);
}

TEST_F(RemoteConfiguration, WaitsForActivationHonoursTheMaximumAgeAndIsKept) {
    // Activate gives true when it has put newly fetched values in place, which is how the test
    // sees whether Fetch brought anything new.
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
    // The values kept from before the relaunch are under a minute old, so Fetch is content with
    // them and 50 stays.
    EXPECT_FALSE(refresh());
    // Moves the clock 61 seconds on, past the minute that refresh allows.
    host.Step(1, 61);
    EXPECT_TRUE(refresh());
    EXPECT_EQ(player->RemoteConfig().Values().at("price"), R"({"group":"default","value":60})");
}

} // namespace
} // namespace tendrio::cloud
