/*
 * These tests run clients against a live server over sockets and check what survives races, lost
 * connections, restarts and wrong certificates. Connections and LostPlayer share one server
 * process with shortened time-outs, whose clean exit is checked after each test. Tls starts its
 * own servers with fresh certificates, and Embedded runs the server inside the test's process.
 * State passes between launches through the fixture's database file and folder, so a test may stop
 * a server and find the same accounts after the next start.
 */
#include <fmt/format.h>

#include "server/Server.h"
#include "tests/server/SocketFixture.h"

namespace tendrio::cloud {
namespace {

class Connections : public SocketFixture {
protected:
    /// The server's output shows what the sanitizers found in it.
    ~Connections() override { EXPECT_EQ(server.Stop(SIGTERM), 0) << server.Output(); }

    /// Rooms end after a second of silence, and documents ping every 3 s, so that a lost player is soon found out.
    ServerProcess server{sqliteFile, {"--timeout-scale", "0.2"}};
};

TEST_F(Connections, TwoSignInsAtOnceMakeOneAccount) {
    const auto player = NewClient(server.Url(), "ann");
    // Both sign-ins begin before either is awaited, so the second cannot build on the first one's
    // result.
    const Task<User> game = player->Auth().SignInAnonymously(), app = player->Auth().SignInAnonymously();
    EXPECT_EQ(Await(game).uid, Await(app).uid);
    // Equal uids alone would not show a second account left behind in the database.
    EXPECT_EQ(server::OpenSqlite(sqliteFile)->Run("SELECT COUNT(*) FROM accounts")[0][0], 1);
    EXPECT_EQ(Await(player->Probe(std::chrono::minutes(1))).status, 204);
}

TEST_F(Connections, OfTwoWhoRaceForARoomCodeOneWins) {
    const auto ann = SignedIn(server.Url(), "ann"), bob = SignedIn(server.Url(), "bob");
    for (int round = 0; round < 10; ++round) {
        // Each round needs a path that nobody has written yet, since the transaction gives up on a
        // value that is not null.
        const std::string meta = fmt::format("matches/ABC{}/meta", round);
        const auto create = [&](Client& player) {
            // The uid is captured by value because this function may run after `create` has
            // returned.
            return player.Rooms().RunTransaction(meta, [uid = UidOf(player)](const Value& current) {
                return current.IsNull() ? std::optional<Value>(Map{{"hostUid", uid}}) : std::nullopt;
            });
        };
        const Task<bool> annWon = create(*ann), bobWon = create(*bob);
        ASSERT_NE(Await(annWon), Await(bobWon));
        // The stored host must be the winner's, which shows that the refused transaction wrote
        // nothing.
        EXPECT_EQ(Await(ann->Rooms().Get(meta))["hostUid"], UidOf(annWon.Result() ? *ann : *bob));
    }
}

TEST_F(Connections, SavesMadeWhileTheServerIsDownArriveInOrderThoughTheClientWasKilled) {
    const std::string prefs = "users/" + UidOf(*SignedIn(server.Url(), "ann")) + "/global/prefs";
    const auto saveRun = [&](Client& player, int run) {
        // An update fails unless the saves before it have arrived.
        const Map fields = {{"last", run}, {std::to_string(run), true}};
        return player.Documents().Save(run == 1 ? WriteBatch().Set(prefs, fields) : WriteBatch().Update(prefs, fields));
    };
    // The server stops before the child starts, so that none of its eleven saves can arrive before
    // it is killed.
    ASSERT_EQ(server.Stop(SIGTERM), 0);
    ChildProcess game([&] {
        const auto player = NewClient(server.Url(), "ann");
        for (int run = 1; run <= 11; ++run) saveRun(*player, run);
        // SIGKILL runs no destructors, so only what the client had already put into lasting
        // storage can reach the next one.
        raise(SIGKILL);
    });
    ASSERT_EQ(game.Wait(), 128 + SIGKILL) << game.Output();

    const auto player = NewClient(server.Url(), "ann");
    const Task<> last = saveRun(*player, 12);
    // This shows that the server is still down after save 12 was made, so all twelve have to wait
    // for the start.
    EXPECT_EQ(Outcome(player->Documents().Get("ghosts/a")), "UNAVAILABLE");
    server.Start();
    Await(last);
    const DocumentSnapshot stored = Await(player->Documents().Get(prefs));
    EXPECT_EQ(stored["last"], 12);
    // The fields are "last" and one for each run from "1" to "12", so a lost save would leave
    // fewer than 13.
    EXPECT_EQ(stored.data.Fields().size(), 13);
}

TEST_F(Connections, ASaveThatArrivesAgainDoesNotUndoALaterOne) {
    const auto transport = MakeSocketTransport(server.Address());
    RawConnection player(*transport);
    const std::string path = "users/" + *player.SignUp()["uid"].AsText() + "/global/shop";
    // The number is also the value written, so what is read back tells which save took effect. In
    // stream 7, save 1 comes after save 2 and leaves 2 stored; in stream 8 the same number 1
    // counts as new and is stored.
    const auto storedAfter = [&](int stream, int number) {
        const Value writes = protocol::EncodeWrites(WriteBatch().Set(path, {{"n", number}}).Writes());
        player.Call("commit", {{"writes", writes}, {"saveStream", stream}, {"saveNumber", number}});
        return player.Call("get", {{"path", path}})["n"];
    };
    EXPECT_EQ(storedAfter(7, 2), 2);
    EXPECT_EQ(storedAfter(7, 1), 2);
    EXPECT_EQ(storedAfter(8, 1), 1) << "The next launch counts anew";
}

// The parameter is the signal that the lost player's process gets. After SIGKILL the system closes
// its sockets, while SIGSTOP leaves them open with nobody answering, so only the missing answers
// to pings give it away.
class LostPlayer : public Connections, public testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Is, LostPlayer, testing::Values(SIGKILL, SIGSTOP),
                         [](const auto& each) { return each.param == SIGKILL ? "Killed" : "Silent"; });

TEST_P(LostPlayer, LosesTheSeatWhileAnIdlePlayerKeepsTheirs) {
    const auto sitDown = [&](Client& player) {
        const std::string seat = "matches/ABCD/seats/" + UidOf(player), live = "matches/ABCD/live/" + UidOf(player);
        player.Rooms().Set(seat, Map{{"ready", 0}});
        player.Rooms().OnDisconnectUpdate(live, {{"dc", true}});
        Await(player.Rooms().OnDisconnectRemove(seat));
    };
    ChildProcess game([&] {
        const auto player = SignedIn(server.Url(), "lost");
        player->Rooms().Set("matches/ABCD/meta", Map{{"hostUid", UidOf(*player)}});
        sitDown(*player);
        // The line goes out only once the last disconnect action is confirmed, so the signal
        // cannot come before the server knows what to do. stderr is unbuffered, so no flush is
        // needed.
        std::fputs("seated\n", stderr);
        pause();
    });
    game.AwaitLine("seated");
    const auto idle = SignedIn(server.Url(), "idle");
    sitDown(*idle);
    std::vector<std::string> gone;
    const auto seats = idle->Rooms().ListenToChildren("matches/ABCD/seats");
    seats->Removed.Subscribe([&](const std::string& uid, const Value&) { gone.push_back(uid); });
    // The lost player's uid exists only in the child process, so it is read from the room.
    const Value lost = Await(idle->Rooms().Get("matches/ABCD/meta/hostUid"));

    game.Signal(GetParam());
    RunUntil([&] { return !gone.empty(); });
    const Value room = Await(idle->Rooms().Get("matches/ABCD"));
    // An entry for the idle player here would mean that its own disconnect action had run too.
    EXPECT_EQ(room["live"], Value(Map{{*lost.AsText(), Map{{"dc", true}}}}));
    EXPECT_EQ(room["seats"], Value(Map{{UidOf(*idle), Map{{"ready", 0}}}}));
}

class Tls : public SocketFixture {
protected:
    /// Gives the server's options for a new self-signed certificate, NAME.pem.
    std::vector<std::string> Certify(const std::string& name, const std::string& subject) {
        const std::string key = folder.Path() / (name + ".key");
        // The key is left without a passphrase, so the server can read it unattended. The host is
        // checked against `subject`, which the caller can make differ from the real address.
        ChildProcess openssl({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=" + name,
                              "-addext", "subjectAltName=" + subject, "-keyout", key, "-out", Pem(name)});
        EXPECT_EQ(openssl.Wait(), 0) << openssl.Output();
        return {"--certificate", Pem(name), "--key", key};
    }

    std::string Pem(const std::string& name) { return folder.Path() / (name + ".pem"); }

    std::string SignIn(const std::string& url, const std::string& trusted) {
        const auto player = NewClient(url, "ann", trusted);
        return Outcome(player->Auth().SignInAnonymously());
    }
};

TEST_F(Tls, OnlyATrustedCertificateOfTheRightHostIsAccepted) {
    ServerProcess server(sqliteFile, Certify("right", "IP:127.0.0.1"));
    ServerProcess misnamed(sqliteFile, Certify("misnamed", "DNS:play.example"));
    // No server uses this certificate: it names the right address but has another key, so trusting
    // it must not help.
    Certify("other", "IP:127.0.0.1");

    EXPECT_EQ(SignIn(server.Url(), ""), "UNAVAILABLE");
    EXPECT_EQ(SignIn(server.Url(), Pem("other")), "UNAVAILABLE");
    EXPECT_EQ(SignIn(misnamed.Url(), Pem("misnamed")), "UNAVAILABLE");
    // One failure for each of the three attempts above. The count comes before the next attempt,
    // which speaks plain WebSocket to a TLS port.
    EXPECT_EQ(LogCount("certificate verify failed"), 3);
    EXPECT_EQ(SignIn("ws://" + server.Address().HostAndPort(), ""), "UNAVAILABLE");
    // An unencrypted URL to a host beyond loopback is refused when the client is made, before any
    // connection.
    EXPECT_THROW(NewClient("ws://192.0.2.1:8470", "ann"), std::invalid_argument);
    EXPECT_THROW(NewClient(server.Url(), "ann", Pem("missing")), std::runtime_error);

    EXPECT_EQ(SignIn(server.Url(), Pem("right")), "OK");
    const auto player = NewClient(server.Url(), "ann", Pem("right"));
    EXPECT_EQ(Outcome(player->Rooms().Get("matches/ABCD")), "OK");
    EXPECT_EQ(Await(player->Probe(std::chrono::minutes(1))).status, 204);
    EXPECT_EQ(server.Stop(SIGTERM), 0) << server.Output();
}

using Embedded = SocketFixture;

TEST_F(Embedded, KeepsThePlayerAcrossLaunchesOnDifferentPorts) {
    for (int launch = 1; launch <= 2; ++launch) {
        const auto server = server::Server::Embedded(folder.Path());
        Client player(Settings::ForEmbedded(folder.Path(), server->Address()));
        const std::string save = "users/" + Await(player.Auth().SignInAnonymously()).uid + "/global/shop";
        // The path holds the uid, so the document written in launch 1 is found in launch 2 only if
        // the sign-in gives the same account again.
        EXPECT_EQ(Await(player.Documents().Get(save)).Exists(), launch == 2);
        Await(player.Documents().Set(save, {}));
    }
}

} // namespace
} // namespace tendrio::cloud
