/*
 * Measures how a server handles documents: reads of a board of a million rows, many clients
 * writing at once, and ordinary writes while other players rename. FillBoard and PlantRenamer
 * write straight to the database, and must have run before the functions that read the board or
 * sign in as the renamer. The measuring functions talk to the server over sockets. A refused call
 * surfaces there as an exception, except among the renames of the crowd's storm, where refusals
 * are counted. Threads share vectors that are filled before they start, and an atomic flag that
 * ends them.
 */
#include <atomic>
#include <future>
#include <random>
#include <thread>

#include <fmt/format.h>

#include "bench/figures/Figures.h"
#include "bench/server/Loads.h"
#include "game/core/services/FenkWeek.h"
#include "platform/base/ScopeExit.h"
#include "platform/base/Strings.h"
#include "platform/cloud/link/SocketTransport.h"
#include "protocol/Messages.h"
#include "server/Operator.h"
#include "server/Secrets.h"
#include "tests/support/cloud/Outcomes.h"
#include "tests/support/cloud/RawConnection.h"

namespace tendrio::bench {
namespace {

using namespace protocol;

// Scores are taken modulo this, so they run from 0 to 99,999 and never reach it.
constexpr int HighestScore = 100'000;
constexpr int Clients = 100;

double MedianMilliseconds(const std::function<void()>& call) {
    // An odd count has a true middle: Percentile picks index 41 * 50 / 100 = 20, with twenty
    // samples on either side.
    std::vector<double> samples(41);
    for (double& sample : samples) {
        const auto start = Clock::now();
        call();
        sample = MillisecondsSince(start);
    }
    return Percentile(samples, 50);
}

/// Calls a second, when each client makes its calls one after another and all clients do so at once.
double RateOf(int callsEach, const std::function<void(int client, int call)>& makeCall) {
    // The clock includes starting the threads. With 50 calls each, 100 clients make 5,000 calls,
    // which in 2,000 ms come to 2,500 a second.
    const auto start = Clock::now();
    std::vector<std::future<void>> clients;
    for (int client = 0; client < Clients; ++client) {
        clients.push_back(std::async(std::launch::async, [=] {
            for (int call = 0; call < callsEach; ++call) makeCall(client, call);
        }));
    }
    // Waits for every client, and rethrows what a call threw, so a failed call yields no figure.
    for (std::future<void>& client : clients) client.get();
    return Clients * callsEach / (MillisecondsSince(start) / 1000);
}

std::string WeeklyRowOf(int week, const std::string& uid) {
    return fmt::format("leaderboards/{}/scores/{}", week, uid);
}

// Number 0 is the name that PlantRenamer gives; the storm's renames count from 1.
std::string RenamerName(int rename) {
    return fmt::format("Storm{}", rename);
}

Map Named(int rename) {
    return {{"displayName", RenamerName(rename)}, {"nameLower", ToLower(RenamerName(rename))}};
}

/// What the game commits for a rename: the locks, the profile and this week's row.
Value RenameWrites(const std::string& uid, int rename) {
    // Needs a rename of at least 1, since it frees the name before it: rename 3 deletes
    // usernames/storm2 and takes usernames/storm3. Of the weekly rows it writes this week's alone,
    // so the older ones get the new name only if the server carries it there.
    WriteBatch batch;
    batch.Delete("usernames/" + ToLower(RenamerName(rename - 1)));
    batch.Set("usernames/" + ToLower(RenamerName(rename)), {{"uid", uid}, {"createdAt", ServerTimestamp{}}});
    Map profile = Named(rename);
    profile.insert({{"countryCode", "SE"}, {"profileFinalized", true}, {"updatedAt", ServerTimestamp{}}});
    batch.Merge("scores/" + uid, profile);
    batch.Update(WeeklyRowOf(game::FenkWeek::Current(), uid), Named(rename));
    return EncodeWrites(batch.Writes());
}

} // namespace

// The server keeps a hash of the secret, so the plain one is returned here for MeasureRenameStorm
// to sign in with.
Renamer PlantRenamer(const std::string& database) {
    const Renamer renamer{server::NewUserId(), server::NewSecret()};
    server::Storage storage(database, 0);
    storage.RunAndWait({server::Access::Write, [&](server::Tables& tables) {
                            tables.AddAccount({renamer.uid, WallClock::Now()}, server::HashOfSecret(renamer.secret));
                            return Value();
                        }});

    WriteBatch batch;
    batch.Set("usernames/" + ToLower(RenamerName(0)), {{"uid", renamer.uid}});
    batch.Set("scores/" + renamer.uid, Named(0));
    List listed;
    // Counts back from the current week, whose row gets 1 in endless, to the oldest, which gets
    // 5,000. Each path also goes into the list stored under namedRows.
    for (int row = 0; row < RenamerRows; ++row) {
        const std::string path = WeeklyRowOf(game::FenkWeek::Current() - row, renamer.uid);
        Map fields = Named(0);
        fields["endless"] = row + 1;
        batch.Set(path, std::move(fields));
        listed.emplace_back(path);
    }
    // As a server kept the list when it took any week.
    batch.Set("namedRows/" + renamer.uid, {{"rows", std::move(listed)}});
    // One batch of 5,003 writes: the name's lock, the profile, the 5,000 rows and their list.
    server::Operator(storage).Apply(batch);
    return renamer;
}

void MeasureRenameStorm(const ServerAddress& server, const Renamer& renamer) {
    constexpr int Renames = 20;
    constexpr int Writers = 20;
    const auto transport = cloud::MakeSocketTransport(server);
    RawConnection renaming(*transport);
    renaming.Call(op::SignIn, {{"secret", renamer.secret}});
    // It adds the rows that the rules still let it write.
    const int week = game::FenkWeek::Current();
    // Last week, this week and the next must be accepted, and the week before last refused. Only
    // next week's row is new; the other accepted ones were planted, and have their score merged
    // over.
    for (const int each : {week - 1, week, week + 1, week - 2}) {
        WriteBatch row;
        row.Merge(WeeklyRowOf(each, renamer.uid), {{"endless", 7}});
        const auto outcome = OutcomeOf([&] { renaming.Call(op::Commit, {{"writes", EncodeWrites(row.Writes())}}); });
        if (outcome != (each == week - 2 ? "PERMISSION_DENIED" : "OK"))
            throw std::runtime_error(fmt::format("A weekly row for week {} was answered {}", each, outcome));
    }

    // Both vectors are complete before the first writer starts, as growing them would move
    // elements that a thread is using. After that each writer uses only its own index, so no lock
    // is needed.
    std::vector<RawConnection> players;
    std::vector<std::string> rows;
    for (int writer = 0; writer < Writers; ++writer)
        rows.push_back("scores/" + *players.emplace_back(*transport).SignUp()["uid"].AsText());
    std::atomic<bool> isStorming = true;
    std::vector<std::future<std::vector<double>>> writers;
    for (int writer = 0; writer < Writers; ++writer) {
        // The index is captured by value, because the loop changes it while the threads run;
        // everything else is shared by reference.
        writers.push_back(std::async(std::launch::async, [&, writer] {
            std::vector<double> latencies;
            // The flag is read between calls, so a write under way when the storm ends is still
            // finished and counted.
            for (int call = 0; isStorming; ++call) {
                WriteBatch batch;
                batch.Merge(rows[writer], {{"endless", call + 1}, {"updatedAt", ServerTimestamp{}}});
                const auto start = Clock::now();
                players[writer].Call(op::Commit, {{"writes", EncodeWrites(batch.Writes())}});
                latencies.push_back(MillisecondsSince(start));
            }
            return latencies;
        }));
    }
    // One connection renames step by step, and the writers go on for just as long as these twenty
    // renames take.
    for (int rename = 1; rename <= Renames; ++rename)
        renaming.Call(op::Commit, {{"writes", RenameWrites(renamer.uid, rename)}});
    isStorming = false;

    std::vector<double> latencies;
    // Getting a writer's result also rethrows its exception, so a single refused write fails the
    // measurement.
    for (auto& writer : writers) std::ranges::copy(writer.get(), std::back_inserter(latencies));
    RawConnection reader(*transport);
    reader.SignUp();
    // No commit of the storm's renames names last week's row, so finding Storm20 there shows that
    // the server spread the last rename itself.
    if (reader.Call(op::Get, {{"path", WeeklyRowOf(week - 1, renamer.uid)}})["displayName"] != RenamerName(Renames))
        throw std::runtime_error("A rename did not reach last week's row");
    PrintFigure("rename_storm_write_p99_ms", Percentile(latencies, 99), "ms");
}

void MeasureRenameCrowd(const ServerAddress& server) {
    constexpr int Renamers = 50;
    constexpr auto StormLength = std::chrono::seconds(30);
    const auto transport = cloud::MakeSocketTransport(server);
    // The x keeps the two numbers apart: renamer 1 at rename 12 is Crowd1x12, and renamer 11 at
    // rename 2 is Crowd11x2.
    const auto nameOf = [](int renamer, int rename) { return fmt::format("Crowd{}x{}", renamer, rename); };
    const auto renameWrites = [&](const std::string& uid, int renamer, int rename) {
        const std::string name = nameOf(renamer, rename);
        WriteBatch batch;
        // The first name, number 0, has no earlier lock to free.
        if (rename > 0) batch.Delete("usernames/" + ToLower(nameOf(renamer, rename - 1)));
        batch.Set("usernames/" + ToLower(name), {{"uid", uid}, {"createdAt", ServerTimestamp{}}});
        const Map named = {{"displayName", name}, {"nameLower", ToLower(name)}};
        Map profile = named;
        profile.insert({{"countryCode", "SE"}, {"profileFinalized", true}, {"updatedAt", ServerTimestamp{}}});
        batch.Merge("scores/" + uid, profile);
        // A merge, since these players have just signed up and nothing has planted a weekly row
        // for them.
        batch.Merge(WeeklyRowOf(game::FenkWeek::Current(), uid), named);
        return EncodeWrites(batch.Writes());
    };

    std::vector<RawConnection> renamers;
    std::vector<std::string> uids;
    for (int renamer = 0; renamer < Renamers; ++renamer) {
        uids.push_back(*renamers.emplace_back(*transport).SignUp()["uid"].AsText());
        // Everyone takes a first name before the storm. A refusal here is not caught, and ends the
        // measurement.
        renamers.back().Call(op::Commit, {{"writes", renameWrites(uids.back(), renamer, 0)}});
    }
    RawConnection other(*transport);
    const std::string row = "scores/" + *other.SignUp()["uid"].AsText();

    // Each renames one commit after another; what the server refuses, it asks again.
    std::atomic<bool> isStorming = true;
    // Declared ahead of the guard below, and so destroyed after it. A future from std::async waits
    // in its destructor for its thread, and these threads stop only once the flag is lowered.
    std::vector<std::future<std::pair<int, int>>> storm;
    // Before the futures wait for their storm, however the measuring ends.
    const ScopeExit calm([&] { isStorming = false; });
    for (int renamer = 0; renamer < Renamers; ++renamer) {
        storm.push_back(std::async(std::launch::async, [&, renamer] {
            int renamed = 0, refused = 0;
            while (isStorming) {
                try {
                    // The number advances only on success, so a refused rename is tried again
                    // under the same name and still frees the lock last taken. With four done,
                    // renamer 7 asks for Crowd7x5 and frees Crowd7x4.
                    renamers[renamer].Call(op::Commit, {{"writes", renameWrites(uids[renamer], renamer, renamed + 1)}});
                    ++renamed;
                } catch (const CloudError& refusal) {
                    ++refused;
                    // It was told to slow down, or cut off: asking again at once would only spin.
                    if (refusal.Code() == ErrorCode::Unavailable)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            }
            return std::pair(renamed, refused);
        }));
    }
    std::vector<double> latencies;
    for (const auto end = Clock::now() + StormLength; Clock::now() < end;) {
        WriteBatch batch;
        batch.Merge(row, {{"endless", static_cast<int>(latencies.size()) + 1}, {"updatedAt", ServerTimestamp{}}});
        const auto start = Clock::now();
        // Not caught, unlike the crowd's renames: the other player must not be refused, whatever
        // the crowd does.
        other.Call(op::Commit, {{"writes", EncodeWrites(batch.Writes())}});
        latencies.push_back(MillisecondsSince(start));
    }
    // Has to come before the results are collected, or get() would wait for threads that never
    // stop.
    isStorming = false;
    int renamed = 0, refused = 0;
    for (auto& renamer : storm) {
        const auto [accepted, turnedDown] = renamer.get();
        renamed += accepted;
        refused += turnedDown;
    }
    // Without a single rename the latencies would describe a server that had no storm to bear.
    if (renamed == 0) throw std::runtime_error("No rename of the crowd went through");
    PrintFigure("rename_crowd_write_p50_ms", Percentile(latencies, 50), "ms");
    PrintFigure("rename_crowd_write_p99_ms", Percentile(latencies, 99), "ms");
    PrintFigure("rename_crowd_write_max_ms", *std::ranges::max_element(latencies), "ms");
    PrintFigure("rename_crowd_renames_per_s", renamed / std::chrono::duration<double>(StormLength).count(), "1/s");
    PrintFigure("rename_crowd_refused_per_s", refused / std::chrono::duration<double>(StormLength).count(), "1/s");
}

// Writes 10,000 originals and has the database add 99 copies of each, which makes 1,000,000.
// Expects an empty database, since the copying takes every row of the two tables. The fixed seed
// repeats the same scores on every run.
void FillBoard(const std::string& database) {
    constexpr int Copies = 100;
    std::mt19937 random(1);
    WriteBatch originals;
    for (int row = 0; row < BoardRows / Copies; ++row) {
        originals.Set(fmt::format("scores/{:022x}", random()), {{"displayName", fmt::format("Player{}", row)},
                                                                {"nameLower", fmt::format("player{}", row)},
                                                                {"countryCode", "SE"},
                                                                {"countrySelectedByUser", true},
                                                                {"profileFinalized", true},
                                                                {"endless", random() % HighestScore},
                                                                {"stars", random() % HighestScore},
                                                                {"updatedAt", ServerTimestamp{}}});
    }
    server::Storage storage(database, 0);
    server::Operator(storage).Apply(originals);

    // The database multiplies them, which takes seconds where a million commits' worth of statements takes minutes.
    const auto sql = server::OpenDatabase(database);
    // Copy n of a row gets the id n, a dash and the old id, which cannot clash with the originals'
    // bare hexadecimal ids. The numbers in the order are positions in the SELECT, where the id
    // comes third.
    const auto multiply = [&](std::string_view table, std::string_view columns, std::string_view order) {
        sql->Run(
            fmt::format("WITH RECURSIVE copies (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM copies WHERE n < {0}) "
                        "INSERT INTO {1} ({2}, id) SELECT {2}, n || '-' || id FROM {1}, copies ORDER BY {3}",
                        Copies - 1, table, columns, order));
    };
    // Zero lifts PostgreSQL's time limit for the long inserts; a negative cache size is in KiB, so
    // SQLite gets about 500 MB.
    sql->Run(server::IsPostgresUrl(database) ? "SET statement_timeout = 0" : "PRAGMA cache_size = -500000");
    multiply("documents", "collection, fields", "3");
    // Ids are built the same way for both tables, so each copied document keeps matching ranks.
    multiply("ranks", "board, value", "1, 2, 3");
    // What PostgreSQL's own upkeep would soon do.
    if (server::IsPostgresUrl(database)) sql->Run("VACUUM ANALYZE");
}

void MeasureBoards(const ServerAddress& server) {
    const auto transport = cloud::MakeSocketTransport(server);
    RawConnection player(*transport);
    player.SignUp();
    const Map top = EncodeQuery({.collection = "scores", .field = "endless", .order = Order::Descending, .limit = 100});
    const Map rank = EncodeQuery({"scores", "endless", Filter{Comparison::Greater, HighestScore / 2}});
    // Scores above 50,000 are just under half of the range, so about 500,000 rows are expected;
    // the bound of 490,000 leaves room for chance.
    if (player.Call(op::Query, top).Items().size() != 100 ||
        player.Call(op::Count, rank).AsInteger() < BoardRows * 49 / 100) {
        throw std::runtime_error("The board is not as it was filled");
    }
    PrintFigure("board_top_ms", MedianMilliseconds([&] { player.Call(op::Query, top); }), "ms");
    PrintFigure("board_rank_ms", MedianMilliseconds([&] { player.Call(op::Count, rank); }), "ms");
}

void MeasureWrites(const ServerAddress& server) {
    const auto transport = cloud::MakeSocketTransport(server);
    // Each call opens a connection of its own, so the rate covers connecting as well as signing
    // up.
    PrintFigure("sign_ups_per_s", RateOf(50, [&](int, int) { RawConnection(*transport).SignUp(); }), "1/s");

    std::vector<RawConnection> players;
    std::vector<std::string> rows;
    for (int client = 0; client < Clients; ++client) {
        rows.push_back("scores/" + *players.emplace_back(*transport).SignUp()["uid"].AsText());
    }
    const auto submit = [&](int client, int call) {
        // Spreads the writes over the whole board: client 1 submits 12,648 at call 1 and 17,377 at
        // call 2. The largest sum, about 16.4 million, fits an int.
        const int scattered = (client * 7919 + call * 104'729) % HighestScore;
        WriteBatch batch;
        batch.Merge(rows[client], {{"endless", scattered}, {"updatedAt", ServerTimestamp{}}});
        players[client].Call(op::Commit, {{"writes", EncodeWrites(batch.Writes())}});
    };
    PrintFigure("submits_per_s", RateOf(150, submit), "1/s");
}

} // namespace tendrio::bench
