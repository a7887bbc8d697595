#include <fmt/format.h>

#include "server/Server.h"
#include "server/net/AccountLinks.h"
#include "tests/server/SocketFixture.h"

namespace tendrio::cloud {
namespace {

using protocol::Channel;

/// Whatever an abuser does, a bystander's connections go on. The calendar stands still, and moves only when a test
/// moves it; allowances come back by the steady clock.
class Limits : public SocketFixture {
protected:
    Limits() { bystander.SignUp(); }
    ~Limits() override {
        EXPECT_EQ(OutcomeOf([&] { bystander.Call("get", {{"path", "config/a"}}); }), "OK");
    }

    RawConnection Abuser(Channel channel = Channel::Documents) {
        RawConnection connection(*transport, channel);
        uid = *connection.SignUp()["uid"].AsText();
        return connection;
    }

    static std::string Commit(RawConnection& connection, const WriteBatch& batch) {
        return OutcomeOf([&] { connection.Call("commit", {{"writes", protocol::EncodeWrites(batch.Writes())}}); });
    }

    /// How many calls succeed before one is `RESOURCE_EXHAUSTED`.
    static int CountAllowed(const std::function<void(int)>& call) {
        int count = 0;
        EXPECT_EQ(OutcomeOf([&] {
                      while (count < 1000) call(count++);
                  }),
                  "RESOURCE_EXHAUSTED");
        return count - 1;
    }

    server::Server server{{.database = sqliteFile}, {}};
    std::shared_ptr<Transport> transport = MakeSocketTransport(server.Address());
    RawConnection bystander{*transport};
    std::string uid;
};

TEST_F(Limits, WhatIsNoRequestEndsTheConnection) {
    for (const Channel channel : {Channel::Documents, Channel::Rooms}) {
        const std::string padding(protocol::MaxRequestBytes(channel), ' ');
        const std::string messages[] = {"hello",
                                        "[]",
                                        R"({"id":"1"})",
                                        "\xff\xfe",
                                        R"({"id":1,"op":"get"})" + padding,
                                        R"({"id":1,"x":)" + std::string(5000, '[') + std::string(5000, ']') + "}"};
        for (const std::string& message : messages) {
            RawConnection abuser = Abuser(channel);
            abuser.Send(message);
            EXPECT_EQ(abuser.Receive(), std::nullopt) << message.substr(0, 30);
        }
    }
}

TEST_F(Limits, AMalformedRequestGetsAnError) {
    RawConnection abuser = Abuser();
    const char* requests[] = {
        R"({"id":1})",
        R"({"id":1,"op":"drop"})",
        R"({"id":1,"op":"signUp"})",
        R"({"id":1,"op":"get","path":7})",
        R"({"id":1,"op":"get","path":"config/a\u0000"})",
        R"({"id":1,"op":"commit","writes":[{"kind":"swap","path":"a/b","fields":{}}]})",
        R"({"id":1,"op":"query","path":"scores","field":"stars","order":"ascending","limit":100000})",
        R"({"id":1,"op":"query","path":"scores","field":"stars","order":"1; --","limit":1})",
    };
    for (const char* request : requests) {
        abuser.Send(request);
        EXPECT_EQ(abuser.Receive().value()["error"], "INVALID_ARGUMENT") << request;
    }

    const std::string path = "users/" + uid + "/global/a";
    WriteBatch overlong;
    for (int n = 0; n < 451; ++n) overlong.Delete(path);
    EXPECT_EQ(Commit(abuser, overlong), "INVALID_ARGUMENT");
    EXPECT_EQ(Commit(abuser, WriteBatch().Set(path, {}).Update(path, {{std::string(30, '.'), 1}})), "INVALID_ARGUMENT");
    EXPECT_EQ(Commit(abuser, WriteBatch().Set(path, {{"text", std::string(600'000, 'x')}})), "RESOURCE_EXHAUSTED");
}

TEST_F(Limits, AFloodIsCutOffAndARoomsPaceIsNot) {
    constexpr int Flood = 5000;
    const std::string request = R"({"id":1,"op":"get","path":"matches/ABCD"})";
    for (const Channel channel : {Channel::Documents, Channel::Rooms}) {
        RawConnection abuser = Abuser(channel);
        for (int n = 0; n < Flood; ++n) abuser.Send(request);
        int answers = 0;
        while (answers < Flood && abuser.Receive()) ++answers;
        EXPECT_LT(answers, Flood);
    }

    // Most of the burst at once, in batches that never wait unanswered in such numbers as end the connection by
    // themselves however slowly this machine answers, and then more than the rest of it at a pace below the
    // allowance's.
    RawConnection player = Abuser(Channel::Rooms);
    constexpr int AtOnce = 1900, Batch = 380, EachTenth = 15, Tenths = 30;
    for (int batch = 0; batch < AtOnce / Batch; ++batch) {
        for (int n = 0; n < Batch; ++n) player.Send(request);
        for (int n = 0; n < Batch; ++n) ASSERT_TRUE(player.Receive()) << batch * Batch + n;
    }
    for (int tenth = 0; tenth < Tenths; ++tenth) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (int n = 0; n < EachTenth; ++n) player.Send(request);
        for (int n = 0; n < EachTenth; ++n) ASSERT_TRUE(player.Receive()) << tenth;
    }
}

TEST_F(Limits, AChangedCalendarGivesAConnectionNoAllowanceBack) {
    // In batches that never wait unanswered in such numbers as end the connection by themselves.
    constexpr int Burst = 2000, Batch = 200;
    const std::string request = R"({"id":1,"op":"get","path":"config/a"})";
    RawConnection abuser = Abuser();
    const auto answered = [&](int count) {
        int answers = 0;
        for (int batch = 0; batch < count / Batch && answers == batch * Batch; ++batch) {
            for (int n = 0; n < Batch; ++n) abuser.Send(request);
            for (int n = 0; n < Batch && abuser.Receive(); ++n) ++answers;
        }
        return answers;
    };
    ASSERT_EQ(answered(Burst - Batch), Burst - Batch);
    host.Step(1, 3600);
    constexpr int After = 8 * Batch;
    EXPECT_LT(answered(After), After);
}

TEST_F(Limits, ASecondSignUpOnAConnectionCostsItsAddressNothing) {
    server::Server rationed{{.database = folder.Path() / "rationed.sqlite", .signUpsPerAddress = {2, 0}}, {}};
    const auto rationedTransport = MakeSocketTransport(rationed.Address());
    RawConnection first(*rationedTransport), second(*rationedTransport);
    first.SignUp();
    EXPECT_EQ(OutcomeOf([&] { first.Call("signUp", {}); }), "INVALID_ARGUMENT");
    EXPECT_EQ(OutcomeOf([&] { second.Call("signUp", {}); }), "OK");
}

TEST_F(Limits, ShortRequestsForLargeDocumentsCountAsAFlood) {
    server.AsOperator().Set("ghosts/large", {{"data", std::string(500'000, 'x')}});
    RawConnection abuser = Abuser();
    // The commits conflict, so nothing comes back but the cost.
    const Map costly = {{"writes", List{}}, {"expected", Map{{"ghosts/large", nullptr}}}};
    const auto began = std::chrono::steady_clock::now();
    int served = 0;
    while (served < 1000 && OutcomeOf([&] { abuser.Call("commit", costly); }) == "ABORTED") ++served;
    // Each answer reads the whole document, a unit for each 16 KiB besides its own, from an allowance of 2,000 units
    // that comes back at 200 a second: however slowly this machine answers, no more than that many are served.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const double unitsEach = 1 + 500'000.0 / (16 << 10);
    EXPECT_GT(served, 10);
    EXPECT_LE(served, (2000 + 200 * seconds) / unitsEach + 1) << "in " << seconds << " s";
}

TEST_F(Limits, ListenersRoomsAndStorageAreBounded) {
    for (const Channel channel : {Channel::Documents, Channel::Rooms}) {
        RawConnection abuser = Abuser(channel);
        const auto pathOf = [&](int n) {
            return channel == Channel::Documents ? std::string("config") : fmt::format("matches/{:04}", n);
        };
        EXPECT_EQ(CountAllowed([&](int n) { abuser.Call("listen", {{"listener", n}, {"path", pathOf(n)}}); }), 64);
        // One account listens to one room only a few times: a game in a match needs two, and a few while it
        // reconnects. A listener where no room kept as documents is hears it once and is gone; one in a room stays.
        RawConnection inOneRoom = Abuser(channel);
        if (channel == Channel::Documents) server.AsOperator().Set("matches/ABCD", {{"hostUid", uid}});
        EXPECT_EQ(
            CountAllowed([&](int n) { inOneRoom.Call("listen", {{"listener", n}, {"path", "matches/ABCD/players"}}); }),
            8);
    }

    RawConnection roomHog = Abuser(Channel::Rooms);
    EXPECT_EQ(CountAllowed([&](int n) {
                  roomHog.Call("write",
                               {{"path", fmt::format("matches/{:04}/meta", n)}, {"value", Map{{"hostUid", uid}}}});
              }),
              20);

    RawConnection hoarder = Abuser();
    const std::string saves = "users/" + uid + "/global/";
    server::OpenSqlite(sqliteFile)
        ->Run("UPDATE accounts SET stored_bytes = $1 WHERE uid = $2", {(16 << 20) - 1500, uid});
    const Map kilobyte = {{"text", std::string(1000, 'x')}};
    EXPECT_EQ(Commit(hoarder, WriteBatch().Set(saves + "a", kilobyte)), "OK");
    EXPECT_EQ(Commit(hoarder, WriteBatch().Set(saves + "b", kilobyte)), "RESOURCE_EXHAUSTED");
    EXPECT_EQ(Commit(hoarder, WriteBatch().Delete(saves + "a").Set(saves + "b", kilobyte)), "OK");
}

TEST_F(Limits, AnAccountHoldsAFewConnectionsOnEachChannelAndGetsOneBackWhenOneEnds) {
    std::vector<RawConnection> held;
    const protocol::Value account = held.emplace_back(*transport).SignUp();
    const auto signIn = [&](RawConnection& connection) {
        return OutcomeOf([&] { connection.Call("signIn", {{"secret", account["secret"]}}); });
    };
    // The one that signed up is signed in on documents already.
    for (const auto& [channel, already] : {std::pair(Channel::Documents, 1), std::pair(Channel::Rooms, 0)}) {
        for (int count = already; count < server::AccountLinks::MaxPerAccount; ++count)
            ASSERT_EQ(signIn(held.emplace_back(*transport, channel)), "OK") << count;
        RawConnection beyond(*transport, channel);
        EXPECT_EQ(signIn(beyond), "RESOURCE_EXHAUSTED");
        // As a game that reconnects: the server hears of the link that it left a moment later. The bound only turns a
        // hang into a failure.
        held.pop_back();
        std::string outcome;
        for (int attempt = 0; attempt < 1000 && outcome != "OK"; ++attempt) {
            outcome = signIn(held.emplace_back(*transport, channel));
            if (outcome != "OK") held.pop_back();
        }
        EXPECT_EQ(outcome, "OK");
    }
}

TEST_F(Limits, ADatabaseThatHangsDelaysNoRoom) {
    RawConnection inRoom = Abuser(Channel::Rooms);
    const Map meta = {{"path", "matches/ABCD/meta"}, {"value", Map{{"hostUid", uid}}}};
    RawConnection writer = Abuser();
    const auto blocker = server::OpenSqlite(sqliteFile);
    blocker->BeginWriting();

    writer.Send(protocol::EncodeRequest(9, "commit", {{"writes", List{}}}));
    EXPECT_EQ(OutcomeOf([&] { inRoom.Call("write", meta); }), "OK");
    blocker->Run("COMMIT");
    EXPECT_TRUE(writer.Receive().value().Has("result")) << "The write was still waiting when the room had its answer";
}

TEST_F(Limits, ARefusedCommitOrListenSpendsNoLookUpAndCreatingARoomDocumentOpensARoom) {
    const server::RoomLimits rooms;
    RawConnection scanner = Abuser();
    // A commit that reads more codes than the account may look into, and one listen at a code after another past the
    // connection's listeners.
    Map expected;
    for (int code = 0; code <= rooms.lookupsPerAccount.burst; ++code)
        expected[fmt::format("matches/{:04}", code)] = nullptr;
    EXPECT_NE(OutcomeOf([&] {
                  const WriteBatch save = WriteBatch().Set("users/" + uid + "/global/a", {{"text", "x"}});
                  scanner.Call("commit", {{"writes", protocol::EncodeWrites(save.Writes())}, {"expected", expected}});
              }),
              "OK");
    for (int listener = 0; listener < 64; ++listener)
        scanner.Call("listen", {{"listener", listener}, {"path", "config"}});
    for (int code = 0; code < 2 * rooms.lookupsPerAccount.burst; ++code) {
        EXPECT_EQ(OutcomeOf([&] {
                      scanner.Call("listen",
                                   {{"listener", 100 + code}, {"path", fmt::format("matches/{:04}/players", code)}});
                  }),
                  "RESOURCE_EXHAUSTED");
    }
    EXPECT_EQ(
        CountAllowed([&](int code) { scanner.Call("get", {{"path", fmt::format("matches/{:04}", 1'000 + code)}}); }),
        rooms.lookupsPerAccount.burst)
        << "A refused request spent look-ups";

    // Each creation of a room kept as documents is an opening, which the host's read of the code paid to look into.
    RawConnection host = Abuser();
    const int opened = CountAllowed([&](int code) {
        const std::string room = fmt::format("matches/{:04}", 2'000 + code);
        host.Call("get", {{"path", room}});
        host.Call("commit", {{"writes", protocol::EncodeWrites(WriteBatch().Set(room, {{"hostUid", uid}}).Writes())}});
    });
    EXPECT_EQ(opened, rooms.openedPerAccount.burst);
}

} // namespace
} // namespace tendrio::cloud
