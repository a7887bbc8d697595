/*
 * Checks, on real temporary folders, that moving files out of the way loses nothing: a damaged
 * file gets a free numbered name, a database takes its companions along, and a move refuses a name
 * that is taken. SetAside picks the name and moves the database first; FinishSettingAside
 * completes a move that stopped halfway. Further tests tell lasting read failures from passing
 * ones and make private folders. Some act as another user or use up the descriptors, which lasts
 * only for the block that holds the object.
 */
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Files.h"
#include "tests/main/FileTrouble.h"

namespace tendrio {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes can be read back at once.
    std::ofstream(file) << bytes;
}

TEST(Files, SettingAsideNeverReplacesAnEarlierIncidentsCopy) {
    const TemporaryFolder folder;
    const fs::path file = folder.Path() / "cache.json";
    const struct {
        const char* bytes;
        const char* chosen;
    } incidents[] = {{"first", "cache.json.damaged"}, {"second", "cache.json.damaged-2"}};
    for (const auto& [bytes, chosen] : incidents) {
        Write(file, bytes);
        EXPECT_EQ(SetAside(file), folder.Path() / chosen);
    }
    EXPECT_EQ(ReadFile(folder.Path() / "cache.json.damaged"), "first");
    EXPECT_EQ(ReadFile(folder.Path() / "cache.json.damaged-2"), "second");
    EXPECT_FALSE(fs::exists(file));

    // What an earlier incident left under the name, even a folder, is passed over.
    fs::create_directory(folder.Path() / "cache.json.damaged-3");
    // A folder now stands in the file's place and is moved like a file; number 3 is taken by the
    // one above, so it becomes 4.
    fs::create_directory(file);
    EXPECT_EQ(SetAside(file), folder.Path() / "cache.json.damaged-4");
    EXPECT_TRUE(fs::is_directory(folder.Path() / "cache.json.damaged-4"));
    EXPECT_EQ(SetAside(file), std::nullopt) << "nothing is left to move";
}

TEST(Files, ADatabaseIsSetAsideWithItsOwnCompanionsOnly) {
    const TemporaryFolder folder;
    const fs::path database = folder.Path() / "server.sqlite";
    const auto named = [&](const char* name) { return folder.Path() / name; };
    // Each file holds "1" and its own suffix, such as "1-wal", so the table below can tell which
    // file ended up where.
    for (const char* suffix : {"", "-wal", "-shm"}) Write(database.string() + suffix, std::string("1") + suffix);
    EXPECT_EQ(SetAside(database, DatabaseCompanions), named("server.sqlite.damaged"));

    // The second incident has no -shm; an orphan log of a third lies where its own would go.
    Write(database, "2");
    Write(database.string() + "-wal", "2-wal");
    Write(named("server.sqlite.damaged-3-wal"), "orphan");
    EXPECT_EQ(SetAside(database, DatabaseCompanions), named("server.sqlite.damaged-2"));
    Write(database, "3");
    // The database brings no log this time, yet number 3 is passed over: there it would have stood
    // beside damaged-3-wal, a log that is not its own.
    EXPECT_EQ(SetAside(database, DatabaseCompanions), named("server.sqlite.damaged-4"));

    const std::pair<const char*, const char*> kept[] = {
        {"server.sqlite.damaged", "1"},           {"server.sqlite.damaged-wal", "1-wal"},
        {"server.sqlite.damaged-shm", "1-shm"},   {"server.sqlite.damaged-2", "2"},
        {"server.sqlite.damaged-2-wal", "2-wal"}, {"server.sqlite.damaged-3-wal", "orphan"},
        {"server.sqlite.damaged-4", "3"},
    };
    for (const auto& [name, bytes] : kept) EXPECT_EQ(ReadFile(named(name)), bytes) << name;
    // Absent companions are checked too: neither the missing -shm of the second incident nor a log
    // under the fourth name may appear.
    for (const char* name : {"server.sqlite", "server.sqlite-wal", "server.sqlite-shm", "server.sqlite.damaged-2-shm",
                             "server.sqlite.damaged-4-wal"}) {
        EXPECT_FALSE(fs::exists(named(name))) << name;
    }
}

TEST(Files, ADatabaseMovesBeforeItsCompanionsAndIsPutBackWhenOneCannotFollow) {
    const TemporaryFolder folder;
    const fs::path database = folder.Path() / "server.sqlite";
    const auto named = [&](const char* name) { return folder.Path() / name; };

    // A companion that cannot follow keeps the database where it was, beside its log: in a sticky folder, only the
    // database is the mover's own.
    for (const char* suffix : {"", "-wal"}) Write(database.string() + suffix, std::string("1") + suffix);
    // The sticky bit lets only a file's owner, the folder's owner or root rename it, while the
    // open permissions let the other user write in the folder at all.
    fs::permissions(folder.Path(), fs::perms::all | fs::perms::sticky_bit);
    ASSERT_EQ(::chown(database.c_str(), AsAnotherUser::Uid, AsAnotherUser::Gid), 0);
    {
        const AsAnotherUser owner;
        // The database can move but the log cannot, so the first move is undone and nothing is
        // reported as set aside.
        EXPECT_EQ(SetAside(database, DatabaseCompanions), std::nullopt);
    }
    EXPECT_FALSE(fs::exists(named("server.sqlite.damaged")));
    EXPECT_EQ(ReadFile(database), "1");
    EXPECT_EQ(ReadFile(database.string() + "-wal"), "1-wal");

    // A stop between the moves leaves the log behind; the next start sends it after its database, even past an
    // earlier incident's name.
    Write(named("server.sqlite.damaged"), "0");
    fs::rename(database, named("server.sqlite.damaged-2"));
    for (int twice = 0; twice < 2; ++twice) FinishSettingAside(database, DatabaseCompanions);
    // The log goes to number 2, where the database went, and not to the older damaged, which has
    // no log either.
    EXPECT_EQ(ReadFile(named("server.sqlite.damaged-2-wal")), "1-wal");
    EXPECT_FALSE(fs::exists(named("server.sqlite.damaged-wal")));
    EXPECT_FALSE(fs::exists(database.string() + "-wal"));

    // A live database keeps its log.
    Write(database, "2");
    Write(database.string() + "-wal", "2-wal");
    // With a database under the original name, the log is taken as belonging to it and not as left
    // behind.
    FinishSettingAside(database, DatabaseCompanions);
    EXPECT_EQ(ReadFile(database.string() + "-wal"), "2-wal");
}

TEST(Files, ALogLeftBehindJoinsItsOwnDatabaseWhenEarlierNamesHaveAGap) {
    const TemporaryFolder folder;
    const fs::path database = folder.Path() / "server.sqlite";
    const auto named = [&](const std::string& name) { return folder.Path() / name; };
    // Earlier incidents, one without a log, and the player has taken one away.
    Write(named("server.sqlite.damaged"), "0");
    Write(named("server.sqlite.damaged-3"), "older");

    for (const char* suffix : {"", "-wal"}) Write(database.string() + suffix, std::string("1") + suffix);
    // A stop between the moves, as a set-aside that took the database alone leaves it.
    const auto chosen = SetAside(database);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(FinishSettingAside(database, DatabaseCompanions), chosen);
    EXPECT_EQ(FinishSettingAside(database, DatabaseCompanions), std::nullopt) << "nothing is left to finish";
    EXPECT_EQ(ReadFile(chosen->string() + "-wal"), "1-wal");
    EXPECT_FALSE(fs::exists(named("server.sqlite.damaged-3-wal"))) << "joined to another incident's database";
    EXPECT_FALSE(fs::exists(database.string() + "-wal"));
}

/// The file system's own move that refuses a taken name is missing, as on FAT or some network shares.
class WithoutMoveInOneStep {
public:
    // Any one-step move now fails with EINVAL without touching the disk, which sends
    // MoveWithoutReplacing to its fallback. SetMoveInOneStep hands back the move that was set
    // before.
    WithoutMoveInOneStep() : _kept(SetMoveInOneStep([](const fs::path&, const fs::path&) { return EINVAL; })) {}
    WithoutMoveInOneStep(const WithoutMoveInOneStep&) = delete;
    WithoutMoveInOneStep& operator=(const WithoutMoveInOneStep&) = delete;
    ~WithoutMoveInOneStep() { SetMoveInOneStep(_kept); }

private:
    MoveInOneStep _kept;
};

TEST(Files, AMoveWithoutTheFileSystemsOwnStillNeverReplacesWhatHasTheName) {
    const TemporaryFolder folder;
    const WithoutMoveInOneStep fallBack;
    // A folder gets its bytes in a file inside, so that holds can tell the new one from the old.
    const auto make = [](const fs::path& path, bool isFolder, const std::string& bytes) {
        if (isFolder) {
            fs::create_directory(path);
            Write(path / "inside", bytes);
        } else {
            Write(path, bytes);
        }
    };
    const auto holds = [](const fs::path& path, bool isFolder) { return ReadFile(isFolder ? path / "inside" : path); };
    for (const bool isFolder : {false, true}) {
        SCOPED_TRACE(isFolder ? "a folder" : "a file");
        const fs::path from = folder.Path() / (isFolder ? "draft-folder" : "draft");
        const fs::path to = folder.Path() / (isFolder ? "kept-folder" : "kept");
        make(from, isFolder, "new");
        make(to, isFolder, "old");
        // A POSIX rename would quietly replace the file here, so the fallback has to guard the
        // name in another way; file and folder both report EEXIST.
        EXPECT_EQ(MoveWithoutReplacing(from, to), EEXIST);
        EXPECT_EQ(holds(to, isFolder), "old");
        EXPECT_EQ(holds(from, isFolder), "new");

        fs::remove_all(to);
        EXPECT_EQ(MoveWithoutReplacing(from, to), 0);
        EXPECT_EQ(holds(to, isFolder), "new");
        EXPECT_FALSE(fs::exists(from));
    }
}

TEST(Files, AMoveNeverReplacesWhatHasTheName) {
    const TemporaryFolder folder;
    const fs::path from = folder.Path() / "draft";
    const fs::path to = folder.Path() / "kept";
    Write(from, "new");
    Write(to, "old");
    EXPECT_EQ(MoveWithoutReplacing(from, to), EEXIST);
    EXPECT_EQ(ReadFile(to), "old");
    fs::remove(to);
    EXPECT_EQ(MoveWithoutReplacing(from, to), 0);
    EXPECT_EQ(ReadFile(to), "new");
    EXPECT_FALSE(fs::exists(from));
}

TEST(Files, AReadTellsWhatCannotBeReadForGoodFromWhatMayPass) {
    const TemporaryFolder folder;
    // Lets the other user reach the file, so that the refusal further down comes from the file's
    // own permissions and not the folder's.
    fs::permissions(folder.Path(), fs::perms::all);
    const fs::path file = folder.Path() / "queued.json";
    Write(file, "whole");

    const FileRead missing = TryReadFile(folder.Path() / "absent");
    EXPECT_TRUE(missing.IsMissing());
    EXPECT_FALSE(missing.IsPassing());
    EXPECT_TRUE(TryReadFile(folder.Path()).IsUnreadableForGood()) << "a folder in the file's place";
    fs::permissions(file, fs::perms::owner_read);
    {
        const AsAnotherUser stranger;
        const FileRead refused = TryReadFile(file);
        EXPECT_EQ(refused.error, EACCES);
        EXPECT_TRUE(refused.IsUnreadableForGood());
    }
    {
        const UsedUpDescriptors exhausted;
        const FileRead passing = TryReadFile(file);
        // EMFILE means the process has no descriptor left; it says nothing about the file, which
        // reads again as soon as some are closed.
        EXPECT_EQ(passing.error, EMFILE);
        EXPECT_TRUE(passing.IsPassing());
        EXPECT_FALSE(passing.IsUnreadableForGood());
    }
    EXPECT_EQ(TryReadFile(file).bytes, "whole");
}

TEST(Files, PrivateFoldersAreMadeForTheOwnerAloneAndOthersAreLeftAsTheyAre) {
    const TemporaryFolder folder;
    // Group bits that MakePrivateFolders does not give the folders it makes, so a change to the
    // existing folder would show.
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    MakePrivateFolders(folder.Path() / "a/b");
    for (const fs::path& made : {folder.Path() / "a", folder.Path() / "a/b"}) {
        EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
    }
    EXPECT_EQ(fs::status(folder.Path()).permissions(),
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);

    Write(folder.Path() / "file", "");
    // A file in the way is an error, both in place of the last folder and in place of one on the
    // way to it.
    EXPECT_THROW(MakePrivateFolders(folder.Path() / "file"), std::system_error);
    EXPECT_THROW(MakePrivateFolders(folder.Path() / "file/below"), std::system_error);
}

} // namespace
} // namespace tendrio
