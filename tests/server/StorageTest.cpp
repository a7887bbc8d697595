/*
 * Runs real clients over real sockets against servers that keep their data in SQLite or
 * PostgreSQL, and checks documents, queries, transactions and listeners mostly from the client's
 * side. The Storage tests run once for each database, which the fixture opens before the test body
 * and whose name it hands to the servers. Where a server has to be killed, or to outlive its
 * database, it runs as a process of its own. Calls return tasks, and the tests step frames through
 * Await, Outcome or RunUntil until these are done.
 */
#include <fmt/format.h>

#include "game/core/services/FenkWeek.h"
#include "server/Server.h"
#include "tests/server/SocketFixture.h"
#include "tests/support/cloud/PostgresCluster.h"

namespace tendrio::cloud {
namespace {

using testing::ElementsAre;

enum class Database { Sqlite, Postgres };

class Storage : public SocketFixture, public testing::WithParamInterface<Database> {
protected:
    // The PostgreSQL cluster is started here and kept in _postgres; the SQLite path comes from the
    // base class, whose members exist by now.
    std::string Open() { return GetParam() == Database::Postgres ? _postgres.emplace().Url() : sqliteFile; }

    // Each call makes another server over the same database, so a test can have two that share it.
    std::unique_ptr<server::Server> NewServer() {
        return std::make_unique<server::Server>(server::CoreOptions{database}, server::ListenerOptions{});
    }

private:
    // Must stay declared above database: Open() fills it while database is being initialised, and
    // a later declaration would mean writing to a member not yet constructed.
    std::optional<PostgresCluster> _postgres;

protected:
    const std::string database = Open();
};

INSTANTIATE_TEST_SUITE_P(On, Storage, testing::Values(Database::Sqlite, Database::Postgres),
                         [](const auto& each) { return each.param == Database::Sqlite ? "Sqlite" : "Postgres"; });

TEST_P(Storage, KeepsValuesExactlyAndBatchesWhole) {
    const auto server = NewServer();
    const auto player = SignedIn(server->Address().Url(), "ann");
    DocumentClient& documents = player->Documents();
    // The quote, semicolon and $1 would upset a statement that had the collection's name pasted
    // into its text.
    const std::string saves = "users/" + UidOf(*player) + "/it's; $1";
    // The text is four bytes: two for é, a NUL and a quote. Without the explicit length it would
    // end at the NUL.
    const Map fields = {
        {"whole", 3}, {"real", 3.0}, {"text", std::string("é\0'", 4)}, {"list", List{nullptr, Timestamp()}}};

    Await(documents.Commit(
        WriteBatch().Set(saves + "/a", fields).Set(saves + "/B", {{"in", Map{{"at", ServerTimestamp{}}}}})));
    // Both failing batches begin with a delete that is fine by itself. The list below still finds
    // "a", which shows that nothing of a refused batch is kept.
    EXPECT_EQ(Outcome(documents.Commit(WriteBatch().Delete(saves + "/a").Update(saves + "/absent", {}))), "NOT_FOUND");
    EXPECT_EQ(Outcome(documents.Commit(WriteBatch().Delete(saves + "/a").Set("config/a", {}))), "PERMISSION_DENIED");

    const QuerySnapshot stored = Await(documents.List(saves));
    // Ids sort by their bytes, so "B" (0x42) comes before "a" (0x61), whatever a locale's own
    // order would be.
    ASSERT_THAT(IdsIn(stored), ElementsAre("B", "a"));
    EXPECT_TRUE(stored.documents[0]["in"]["at"].AsTimestamp());
    EXPECT_EQ(stored.documents[1].data, fields);
    Await(documents.Delete(saves + "/a"));
    EXPECT_FALSE(Await(documents.Get(saves + "/a")).Exists());
}

TEST_P(Storage, RanksABoardAndFollowsItsChanges) {
    const auto server = NewServer();
    server::Operator admin = server->AsOperator();
    for (const auto& [id, score] : Map{{"a", 20}, {"B", 20}, {"c", 5}, {"d", 90}, {"e", 40}, {"text", "7"}}) {
        admin.Set("scores/" + id, {{"endless", score}, {"stars", 1}});
    }
    const std::string thisWeek = "leaderboards/" + std::to_string(game::FenkWeek::Current()) + "/scores";
    // This leaves e 40, c 30, and a and B at 20; d is gone, and w stands on the week's board
    // alone.
    admin.Apply(
        WriteBatch().Merge("scores/c", {{"endless", 30}}).Delete("scores/d").Set(thisWeek + "/w", {{"endless", 25}}));

    const auto player = SignedIn(server->Address().Url(), "ann");
    using enum Comparison;
    // Equal scores are ordered by id, and descending turns that round too: B, a becomes a, B. The
    // document whose score is text appears in no result, and nothing is greater than INT64_MAX,
    // where a bound made by adding one would overflow.
    const std::pair<Query, std::vector<std::string>> cases[] = {
        {{"scores", "endless", {}, Order::Descending}, {"e", "c", "a", "B"}},
        {{"scores", "endless", Filter{AtLeast, 20}}, {"B", "a", "c", "e"}},
        {{"scores", "endless", Filter{Greater, 20}}, {"c", "e"}},
        {{"scores", "endless", Filter{Less, 30}, Order::Descending}, {"a", "B"}},
        {{"scores", "endless", Filter{AtMost, 30}}, {"B", "a", "c"}},
        {{"scores", "endless", Filter{Greater, INT64_MAX}}, {}},
        {{"scores", "timeTrial"}, {}},
        {{thisWeek, "endless"}, {"w"}},
    };
    for (const auto& [query, ids] : cases) {
        EXPECT_EQ(IdsIn(Await(player->Documents().Run(query))), ids);
        EXPECT_EQ(Await(player->Documents().Count(query)), std::ssize(ids));
    }
    const QuerySnapshot best = Await(player->Documents().Run({"scores", "endless", {}, Order::Descending, 1}));
    ASSERT_EQ(best.documents.size(), 1);
    EXPECT_EQ(best.documents[0]["endless"], 40);
}

Task<bool> Claim(Client& player, std::string name) {
    const std::string uid = player.Auth().CurrentUser()->uid;
    // The name and uid are captured by copy because the task can still be running after Claim has
    // returned. Looking the name up and taking it share one transaction, so two players cannot
    // both find it free and keep it.
    return player.Documents().RunTransaction([uid, name](Transaction& transaction) -> Task<bool> {
        if ((co_await transaction.Get("usernames/" + name)).Exists()) co_return false;
        transaction.Set("usernames/" + name, {{"uid", uid}}).Merge("scores/" + uid, {{"displayName", name}});
        co_return true;
    });
}

TEST_P(Storage, TwoServersShareAccountsNamesAndChanges) {
    const auto first = NewServer();
    const auto second = NewServer();
    const auto ann = SignedIn(first->Address().Url(), "ann");
    const auto bob = SignedIn(second->Address().Url(), "bob");
    for (int round = 0; round < 10; ++round) {
        const std::string name = fmt::format("name{}", round);
        // Both claims are made before either is awaited, so that they compete through different
        // servers.
        const Task<bool> annWon = Claim(*ann, name), bobWon = Claim(*bob, name);
        ASSERT_NE(Await(annWon), Await(bobWon));
        EXPECT_EQ(first->AsOperator().Get("usernames/" + name)["uid"], UidOf(annWon.Result() ? *ann : *bob));
    }

    // A listener hears of a room kept as documents that was there when it began, so the room comes first.
    Await(bob->Documents().Set("matches/ABCD", {{"hostUid", UidOf(*bob)}}));
    std::optional<QuerySnapshot> players;
    const auto listener =
        ann->Documents().ListenToCollection("matches/ABCD/players", [&](const auto& state) { players = state; });
    // The first, empty state has to arrive before Bob writes; only then does the next one prove
    // that a change made through the other server reached this listener.
    RunUntil([&] { return players.has_value(); });
    Await(bob->Documents().Set("matches/ABCD/players/" + UidOf(*bob), {}));
    RunUntil([&] { return !players->documents.empty(); });
    EXPECT_THAT(IdsIn(*players), ElementsAre(UidOf(*bob)));
}

TEST_P(Storage, AKilledServerLosesNoAcknowledgedWrite) {
    ServerProcess server(database);
    const auto player = SignedIn(server.Url(), "ann");
    const std::string saves = "users/" + UidOf(*player) + "/global";
    std::vector<Task<>> writes;
    for (int n = 0; n < 300; ++n) writes.push_back(player->Documents().Set(fmt::format("{}/{}", saves, n), {}));
    // Waiting for the 21st write alone lets the kill come with some writes acknowledged and others
    // possibly still under way.
    Await(writes[20]);
    server.Stop(SIGKILL);

    std::vector<std::string> acknowledged;
    for (int n = 0; n < 300; ++n) {
        if (Outcome(writes[n]) == "OK") acknowledged.push_back(std::to_string(n));
    }
    server.Start();
    // A superset, since a write may have been stored although its acknowledgement was lost in the
    // kill.
    EXPECT_THAT(IdsIn(Await(player->Documents().List(saves))), testing::IsSupersetOf(acknowledged));
}

using LostDatabase = SocketFixture;

TEST_F(LostDatabase, IsUnavailableLeavesRoomsAloneAndHeals) {
    // Declared before the server, so that it is destroyed after it.
    PostgresCluster postgres;
    ServerProcess server(postgres.Url());
    const auto player = SignedIn(server.Url(), "ann");
    const std::string save = "users/" + UidOf(*player) + "/global/shop";
    Value heard;
    const auto listener = player->Documents().ListenToDocument(save, [&](const auto& state) { heard = state["n"]; });
    Await(player->Documents().Set(save, {{"n", 1}}));
    Await(player->Rooms().Get("matches/ABCD"));

    postgres.Stop();
    EXPECT_EQ(Outcome(player->Documents().Get("ghosts/a")), "UNAVAILABLE");
    EXPECT_EQ(Outcome(player->Documents().Set(save, {{"n", 2}})), "UNAVAILABLE");
    // Rooms go on working while the database is down.
    EXPECT_EQ(Outcome(player->Rooms().Set("matches/ABCD/meta", Map{{"hostUid", UidOf(*player)}})), "OK");
    // The same device name means the same folder, so this client knows its user without signing in
    // again.
    const auto relaunched = NewClient(server.Url(), "ann");
    EXPECT_EQ(Outcome(relaunched->Documents().Get("ghosts/a")), "UNAVAILABLE");
    EXPECT_TRUE(relaunched->Auth().CurrentUser());
    // Unlike the Set above, which fails at once with UNAVAILABLE, this save is left pending and
    // must finish once the database is back.
    const Task<> saved = player->Documents().Save(WriteBatch().Set(save, {{"n", 3}}));

    postgres.Start();
    Await(saved);
    // The listener began before the outage, so hearing 3 shows that it lived through it.
    RunUntil([&] { return heard == 3; });
    EXPECT_EQ(Outcome(player->Documents().Get("ghosts/a")), "OK");
    EXPECT_EQ(server.Stop(SIGTERM), 0);
    EXPECT_THAT(server.Output(), testing::AllOf(testing::HasSubstr("The database failed"),
                                                testing::Not(testing::HasSubstr(postgres.Password()))));
}

} // namespace
} // namespace tendrio::cloud
