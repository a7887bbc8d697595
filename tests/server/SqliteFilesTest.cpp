#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/base/Files.h"
#include "platform/base/Notices.h"
#include "protocol/Messages.h"
#include "server/Core.h"
#include "server/Secrets.h"
#include "server/Server.h"
#include "server/storage/SqlConnection.h"
#include "tests/main/ExpectedLog.h"
#include "tests/main/FileTrouble.h"
#include "tests/support/cloud/RawConnection.h"

namespace tendrio::server {
namespace {

namespace fs = std::filesystem;
using enum fs::perms;

constexpr fs::perms OwnerOnly = owner_read | owner_write;

fs::perms ModeOf(const fs::path& file) {
    return fs::status(file).permissions();
}

/// What a kill leaves of a database in use: its file and its log, as they are now.
fs::path CopyAsKilled(const fs::path& database, const fs::path& folder) {
    for (const char* part : {"", "-wal"}) {
        if (fs::exists(database.string() + part))
            fs::copy_file(database.string() + part, folder.string() + "/copy.sqlite" + part);
    }
    return folder / "copy.sqlite";
}

void PutNoiseInTheMiddle(const fs::path& file) {
    constexpr std::size_t NoiseBytes = 4096;
    if (!fs::exists(file) || fs::file_size(file) < 2 * NoiseBytes) return;
    std::string noise(NoiseBytes, 0);
    std::ranges::generate(noise, [dice = std::minstd_rand()]() mutable { return static_cast<char>(dice()); });
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(static_cast<std::streamoff>(fs::file_size(file) / 2));
    bytes.write(noise.data(), static_cast<std::streamsize>(noise.size()));
}

class SqliteFiles : public testing::Test {
protected:
    const TemporaryFolder folder;
    const fs::path database = folder.Path() / "made" / "server.sqlite";
};

TEST_F(SqliteFiles, AreTheOwnersAloneAndSoAreThoseOfAnOlderBuild) {
    fs::create_directories(folder.Path() / "old");
    const fs::path old = folder.Path() / "old" / "server.sqlite";
    std::ofstream{old};
    fs::permissions(old, OwnerOnly | group_read | others_read);

    for (const fs::path& file : {database, old}) {
        SCOPED_TRACE(file.string());
        Core core({.database = file, .readerThreads = 1});
        core.AsOperator().Set("ghosts/a", {{"n", 1}});
        for (const char* part : {"", "-wal", "-shm"}) EXPECT_EQ(ModeOf(file.string() + part), OwnerOnly) << part;
    }
    EXPECT_EQ(ModeOf(database.parent_path()), owner_all);
}

TEST_F(SqliteFiles, AcknowledgedWritesDoNotHangOnTheLogOnceWritesGoQuiet) {
    constexpr int Documents = 200;
    Core core({.database = database, .readerThreads = 0});
    for (int n = 0; n < Documents; ++n) core.AsOperator().Set(fmt::format("ghosts/{}", n), {{"n", n}});

    const TemporaryFolder killed;
    const fs::path copy = CopyAsKilled(database, killed.Path());
    PutNoiseInTheMiddle(copy.string() + "-wal");
    EXPECT_EQ(Core({.database = copy, .readerThreads = 0}).AsOperator().List("ghosts").size(), Documents);
}

TEST_F(SqliteFiles, ADamagedDatabaseGoesWithItsOwnLogAndLeavesTheCopyOfAnEarlierIncident) {
    const fs::path live = folder.Path() / "server.sqlite";
    const auto damage = [&](char noise, const std::vector<std::string>& companions) {
        std::ofstream(live) << std::string(4096, noise);
        for (const std::string& companion : companions) std::ofstream(live.string() + companion) << noise << companion;
    };
    const auto inFolder = [&](const char* name) { return ReadFile(folder.Path() / name); };
    ExpectLog("is damaged and is set aside");
    Notices::Take();

    damage('1', {"-wal", "-shm"});
    Server::Embedded(folder.Path());
    damage('2', {"-wal"});
    Server::Embedded(folder.Path());

    EXPECT_TRUE(inFolder("server.sqlite.damaged") == std::string(4096, '1'));
    EXPECT_EQ(inFolder("server.sqlite.damaged-wal"), "1-wal");
    // SQLite keeps its own index in the -shm, which it rebuilds as it reads; it only has to go along.
    EXPECT_TRUE(fs::exists(folder.Path() / "server.sqlite.damaged-shm"));
    EXPECT_TRUE(inFolder("server.sqlite.damaged-2") == std::string(4096, '2'));
    EXPECT_EQ(inFolder("server.sqlite.damaged-2-wal"), "2-wal");
    EXPECT_THAT(Notices::Take(),
                testing::Contains(Notice{NoticeKind::DatabaseSetAside, live.string(), live.string() + ".damaged-2"}));
    EXPECT_EQ(Core({.database = live, .readerThreads = 0}).AsOperator().List("ghosts").size(), 0U)
        << "a new database took the name";
}

/// What an earlier version, which kept no addresses, made of a database: a document, and an account to sign in to.
void MakeAsAnEarlierVersion(const fs::path& database, const std::string& secret) {
    fs::create_directories(database.parent_path());
    sqlite3* handle = nullptr;
    sqlite3_open(database.c_str(), &handle);
    const std::string tables = fmt::format(
        "CREATE TABLE accounts (uid TEXT PRIMARY KEY, secret_hash TEXT NOT NULL UNIQUE, created_at BIGINT NOT NULL,"
        " stored_bytes BIGINT NOT NULL DEFAULT 0, save_stream TEXT NOT NULL DEFAULT '',"
        " save_number BIGINT NOT NULL DEFAULT 0);"
        "CREATE TABLE documents (collection TEXT, id TEXT, fields TEXT NOT NULL, PRIMARY KEY (collection, id));"
        "CREATE TABLE ranks (board TEXT, value BIGINT, id TEXT, PRIMARY KEY (board, value, id)) WITHOUT ROWID;"
        "INSERT INTO documents VALUES ('ghosts', 'a', '{{\"n\":1}}');"
        "INSERT INTO accounts (uid, secret_hash, created_at) VALUES ('old', '{}', 0)",
        HashOfSecret(secret));
    EXPECT_EQ(sqlite3_exec(handle, tables.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close_v2(handle);
}

TEST_F(SqliteFiles, InAFolderThatMayNotBeWrittenTheDatabaseIsReadAsItLiesAndSoIsOneOfAnEarlierVersion) {
    // The build may lie where only its owner may go, so the other user reads the first documents from a copy.
    const fs::path seeds = folder.Path() / "seeds";
    fs::copy(ContentPath("server"), seeds, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(seeds)) {
        fs::permissions(entry.path(), entry.is_directory() ? others_read | others_exec : others_read,
                        fs::perm_options::add);
    }
    fs::permissions(seeds, others_read | others_exec, fs::perm_options::add);
    fs::permissions(folder.Path(), owner_all | others_read | others_exec);
    const std::string secret = NewSecret();
    MakeAsAnEarlierVersion(folder.Path() / "earlier" / "server.sqlite", secret);

    for (const fs::path& file : {database, folder.Path() / "earlier" / "server.sqlite"}) {
        SCOPED_TRACE(file.string());
        // The earlier version wrote its own first documents; writing them here would fail as any write does.
        const CoreOptions options{
            .database = file, .seedFolder = file == database ? seeds : fs::path(), .readerThreads = 0};
        if (!fs::exists(file)) {
            Core core(options);
            core.AsOperator().Set("ghosts/a", {{"n", 1}});
        }
        ASSERT_FALSE(fs::exists(file.string() + "-shm")) << "closed whole";
        // Another user may read the folder and the database, and write neither.
        fs::permissions(file.parent_path(), owner_all | others_read | others_exec);
        fs::permissions(file, OwnerOnly | others_read);
        AllowLog("The database failed");
        const AsAnotherUser player;
        Core core(options);
        EXPECT_EQ(core.AsOperator().Get("ghosts/a")["n"], 1);
        if (file == database) continue;
        RawConnection old(core);
        EXPECT_EQ(old.Call(protocol::op::SignIn, {{"secret", secret}})["uid"].AsText(), "old");
    }
}

/// A database that cannot be used is said so once; in a folder that may not be written, what is gained waits nowhere,
/// and the player hears that alone, whether the database is there or yet to be made.
TEST_F(SqliteFiles, ADatabaseThatCannotBeUsedIsSaidSoOnceAndPromisesNothingTheFolderCannotKeep) {
    struct Case {
        const char* name;
        bool made;
        fs::perms folderForOthers;
        Notice said;
    };
    const Case cases[] = {
        {"unreadable, in a folder that may be written",
         true,
         others_all,
         {NoticeKind::DatabaseUnusable, database.string()}},
        {"yet to be made, in a folder that may not",
         false,
         others_read | others_exec,
         {NoticeKind::SavesNotKept, database.parent_path().string()}},
        {"unreadable, in a folder that may not",
         true,
         others_read | others_exec,
         {NoticeKind::SavesNotKept, database.parent_path().string()}},
    };
    AllowLog("Cannot write to " + database.string());
    for (const Case& which : cases) {
        SCOPED_TRACE(which.name);
        fs::remove_all(database.parent_path());
        fs::create_directories(database.parent_path());
        if (which.made) {
            const Core core({.database = database, .readerThreads = 0});
        }
        fs::permissions(folder.Path(), owner_all | others_all);
        fs::permissions(database.parent_path(), owner_all | which.folderForOthers);
        if (which.made) fs::permissions(database, OwnerOnly);
        Notices::Take();
        {
            const AsAnotherUser player;
            EXPECT_THROW(Server::Embedded(database.parent_path()), SqlError);
        }
        EXPECT_THAT(Notices::Take(), testing::ElementsAre(which.said));
    }
}

/// Whether the database holds a table of that name, as SQLite reads it with whatever log lies beside it.
bool HasTable(const fs::path& database, const char* table) {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(database.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    int count = 0;
    sqlite3_exec(
        handle, fmt::format("SELECT count(*) FROM sqlite_master WHERE name = '{}'", table).c_str(),
        [](void* found, int, char** values, char**) { return *static_cast<int*>(found) = std::atoi(values[0]), 0; },
        &count, nullptr);
    sqlite3_close_v2(handle);
    return count > 0;
}

TEST_F(SqliteFiles, ALogThatAStopLeftBehindWhileSettingAsideJoinsItsDatabaseAndNoNewOne) {
    const fs::path live = folder.Path() / "server.sqlite";
    fs::create_directories(database.parent_path());
    sqlite3* handle = nullptr;
    sqlite3_open(database.c_str(), &handle);
    sqlite3_exec(handle, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE incident(n)", nullptr,
                 nullptr, nullptr);
    // The database has moved; the stop came before its log followed.
    const fs::path copy = CopyAsKilled(database, folder.Path());
    sqlite3_close_v2(handle);
    fs::rename(copy, live.string() + ".damaged");
    fs::rename(copy.string() + "-wal", live.string() + "-wal");
    const std::string log = ReadFile(live.string() + "-wal").value();
    ASSERT_FALSE(log.empty());
    Notices::Take();
    ExpectLog("was damaged and is set aside");

    Server::Embedded(folder.Path());
    EXPECT_THAT(Notices::Take(),
                testing::Contains(Notice{NoticeKind::DatabaseSetAside, live.string(), live.string() + ".damaged"}))
        << "the player hears why the account is gone";
    EXPECT_TRUE(ReadFile(live.string() + ".damaged-wal") == log) << "the log is beside its database";
    EXPECT_TRUE(HasTable(live.string() + ".damaged", "incident")) << "with its log";
    EXPECT_FALSE(HasTable(live, "incident"));
}

/// Another process in the middle of a long read, which needs the log as it was when it began.
class HeldSnapshot {
public:
    explicit HeldSnapshot(const fs::path& database) {
        sqlite3_open_v2(database.c_str(), &_handle, SQLITE_OPEN_READONLY, nullptr);
        EXPECT_EQ(sqlite3_exec(_handle, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    HeldSnapshot(const HeldSnapshot&) = delete;
    HeldSnapshot& operator=(const HeldSnapshot&) = delete;
    ~HeldSnapshot() {
        sqlite3_exec(_handle, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(_handle);
    }

private:
    sqlite3* _handle = nullptr;
};

TEST_F(SqliteFiles, AReaderThatHoldsTheLogNeverHoldsUpTheWriterAndTheLogIsEmptiedOnceItLetsGo) {
    using namespace std::chrono;
    // The writer settles the log after a second without writes; waiting past that lets it try.
    const auto pastQuietMoment = [] { std::this_thread::sleep_for(milliseconds(1300)); };
    const fs::path log = database.string() + "-wal";
    Core core({.database = database, .readerThreads = 2});
    core.AsOperator().Set("ghosts/before", {{"n", 1}});
    pastQuietMoment();
    ASSERT_EQ(fs::file_size(log), 0U) << "with no reader the log is emptied";

    std::optional<HeldSnapshot> reader(database);
    core.AsOperator().Set("ghosts/ann", {{"n", 2}});
    pastQuietMoment();
    const auto sent = steady_clock::now();
    core.AsOperator().Set("ghosts/bob", {{"n", 3}});
    // A checkpoint that waited for the reader would hold this write for most of the 5 s busy time-out; a write
    // on a loaded machine, under the sanitizers, takes a few hundred milliseconds at worst.
    EXPECT_LT(steady_clock::now() - sent, milliseconds(2000)) << "another player's write waited for the checkpoint";

    pastQuietMoment();
    EXPECT_GT(fs::file_size(log), 0U) << "the reader still needs the log";
    reader.reset();
    pastQuietMoment();
    EXPECT_EQ(fs::file_size(log), 0U) << "a checkpoint that a reader held back is tried again";
    EXPECT_EQ(core.AsOperator().List("ghosts").size(), 3U);
}

} // namespace
} // namespace tendrio::server
