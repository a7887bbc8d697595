/*
 * Runs the built game as a child process on a temporary data folder and judges it from outside: by
 * its output, its exit code and the files it leaves. Most starts use the offscreen video driver,
 * wait for a known line, and end the game with SIGTERM, which must count as a success. The tests
 * damage files or change owners and permissions between runs, so each game has to be stopped
 * before its folder is touched. Those that play as another user need the right to change owner and
 * user, which in practice means root.
 */
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>

#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "tests/main/FileTrouble.h"
#include "tests/support/cloud/ChildProcess.h"

namespace tendrio {
namespace {

// Each test gets a data folder of its own. The helpers that start a game put the program and that
// folder in front of the options, so tests pass the options alone.
class Program : public testing::Test {
protected:
    ChildProcess Start(std::vector<std::string> command, const char* videoDriver = nullptr) const {
        return StartOn(_data.Path(), std::move(command), videoDriver);
    }

    // The common path of all starts. Without a video driver the game finds no display at all,
    // whatever desktop the tests run on.
    static ChildProcess StartOn(const std::filesystem::path& data, std::vector<std::string> command,
                                const char* videoDriver = nullptr, bool asAnotherUser = false) {
        const std::filesystem::path program = asAnotherUser ? GameForAnyone() : ContentPath("../bin/tendrio");
        command.insert(command.begin(), {program, "--data-dir", data});
        // These calls change the environment and user of the process that makes them, so they are
        // handed to ChildProcess instead of being made here, where they would change the tests
        // themselves.
        return ChildProcess(command, [videoDriver, asAnotherUser] {
            for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(variable);
            if (videoDriver) setenv("SDL_VIDEODRIVER", videoDriver, 1);
            // Without the groups of the user who runs the tests, whose folders they might open.
            if (asAnotherUser && (::setgroups(0, nullptr) != 0 || ::setgid(AsAnotherUser::Gid) != 0 ||
                                  ::setuid(AsAnotherUser::Uid) != 0))
                throw std::runtime_error("Cannot become another user");
        });
    }

    /// A copy of the game and its content that every user may reach. The build itself may lie where only its owner
    /// may go, as in a home folder or a fresh temporary one, and the game finds its content beside itself.
    static std::filesystem::path GameForAnyone() {
        namespace fs = std::filesystem;
        // Static, so that the copy is made at the first call and shared by the later ones, which
        // find the program in place and return early.
        static const TemporaryFolder copy;
        const fs::path program = copy.Path() / "bin" / "tendrio";
        if (fs::exists(program)) return program;
        fs::create_directory(copy.Path() / "bin");
        fs::copy_file(ContentPath("../bin/tendrio"), program);
        fs::copy(ContentPath(), copy.Path() / "content", fs::copy_options::recursive);
        // The walk below yields what is inside the folder but not the folder itself, which others
        // must be able to enter too.
        OpenToAnyone(copy.Path());
        for (const auto& entry : fs::recursive_directory_iterator(copy.Path())) OpenToAnyone(entry.path());
        return program;
    }

    // Adds rights for group and others and takes none away. Execution is granted where it has a
    // use, on folders and on what the owner may run: 0700 becomes 0755, while a plain file of 0600
    // becomes 0644.
    static void OpenToAnyone(const std::filesystem::path& path) {
        namespace fs = std::filesystem;
        const bool enterable =
            fs::is_directory(path) || (fs::status(path).permissions() & fs::perms::owner_exec) != fs::perms::none;
        fs::permissions(path,
                        fs::perms::group_read | fs::perms::others_read |
                            (enterable ? fs::perms::group_exec | fs::perms::others_exec : fs::perms::none),
                        fs::perm_options::add);
    }

    /// The game run by another user, who owns neither this folder nor what is in it unless a test gives it over.
    ChildProcess StartAsAnotherUser(std::vector<std::string> command, const char* videoDriver = nullptr) const {
        return StartOn(_data.Path(), std::move(command), videoDriver, true);
    }

    // The reason is a regular expression, and MatchesRegex has to match the output as a whole. A
    // second line, or a line without the prefix, therefore fails as well as a wrong reason does.
    void ExpectRefusal(const std::vector<std::string>& options, const std::string& reason) const {
        ChildProcess game = Start(options);
        EXPECT_EQ(game.Wait(), EXIT_FAILURE) << reason;
        EXPECT_THAT(game.Output(), testing::MatchesRegex("tendrio: [^\n]*" + reason + "[^\n]*\n"));
    }

    const std::filesystem::path& Data() const { return _data.Path(); }

private:
    TemporaryFolder _data;
};

namespace fs = std::filesystem;

/// A folder in the file's place, which even root cannot read as a file, with the file inside it.
void MakeUnreadable(const fs::path& file) {
    const fs::path held = file.string() + ".held";
    fs::create_directory(held);
    // The file has to leave its name before the folder can take it, as a folder cannot be renamed
    // onto a file. Where no file exists, the result is an empty folder.
    if (fs::exists(file)) fs::rename(file, held / "inside");
    fs::rename(held, file);
}

// Undoes MakeUnreadable for a file that existed. It throws if the folder or the file inside is
// gone, so it also notices a game that moved them. The file waits under a third name, because the
// folder must be empty to be removed and gone before its name is free.
void MakeReadable(const fs::path& file) {
    const fs::path inside = file.string() + ".inside";
    fs::rename(file / "inside", inside);
    fs::remove(file);
    fs::rename(inside, file);
}

// No start here has a video driver, so a bad option must be reported ahead of the missing display.
// The last start, without options, is the one that may get that far.
TEST_F(Program, SaysInOneLineWhyItCannotStart) {
    ExpectRefusal({"--fly"}, "--fly");
    ExpectRefusal({"--window", "390"}, "390x844");
    ExpectRefusal({"--tuning", "missing.json"}, "missing.json");
    ExpectRefusal({"--server", "example.com"}, "wss://");
    ExpectRefusal({"--offline", "--server", "ws://localhost"}, "excludes");
    ExpectRefusal({}, "no display");
}

TEST_F(Program, OpensItsWindowKeepsItsDataFolderToItselfAndQuitsInOrder) {
    ChildProcess game = Start({"--window", "195x422"}, "offscreen");
    game.AwaitLine("The first picture is up");
    // This second start has no display either, yet must be refused for the folder: the game has to
    // look at the lock first.
    ExpectRefusal({"--offline"}, "[Aa]nother copy");
    EXPECT_EQ(game.Stop(SIGTERM), EXIT_SUCCESS) << game.Output();
}

TEST_F(Program, PlaysOnTheDeviceAloneWhileItsAccountCannotBeUsedAndLosesNothing) {
    // Relative, so that it can be joined both to the first folder and to each copy of it.
    const fs::path account = "cloud/embedded/account.json";
    std::string uid;
    {
        ChildProcess game = Start({"--window", "195x422"}, "offscreen");
        const std::string introduction = game.AwaitLine("Cloud User ID: ");
        // The id is what follows the last space of the line, trimmed of its line end.
        uid = std::string(Trim(introduction.substr(introduction.rfind(' ') + 1)));
        EXPECT_EQ(game.Stop(SIGTERM), EXIT_SUCCESS) << game.Output();
    }
    const std::string secret = ReadFile(Data() / account).value();

    const struct {
        std::vector<fs::path> files;
        const char* said;
    } damages[] = {
        {{"server.sqlite"}, "plays on this device alone"},
        {{account, account.string() + ".spare"}, "No copy of the account"},
    };
    for (const auto& [files, said] : damages) {
        SCOPED_TRACE(files.front().string());
        // Each case damages a fresh copy of the played folder, so the second does not inherit what
        // the first left behind.
        const TemporaryFolder data;
        fs::copy(Data(), data.Path(), fs::copy_options::recursive);
        for (const fs::path& file : files) MakeUnreadable(data.Path() / file);
        {
            ChildProcess game = StartOn(data.Path(), {"--window", "195x422"}, "offscreen");
            game.AwaitLine("The first picture is up");
            EXPECT_EQ(game.Stop(SIGTERM), EXIT_SUCCESS) << game.Output();
            EXPECT_THAT(game.Output(), testing::HasSubstr(said));
            EXPECT_THAT(game.Output(), testing::HasSubstr((data.Path() / files.front()).string()));
        }
        for (const fs::path& file : files) MakeReadable(data.Path() / file);
        // While it could not read the account, the game must not have written a new one over it.
        // The start below then has to sign in under the same id.
        EXPECT_EQ(ReadFile(data.Path() / account), secret);
        ChildProcess mended = StartOn(data.Path(), {"--window", "195x422"}, "offscreen");
        mended.AwaitLine("Cloud User ID: " + uid);
        EXPECT_EQ(mended.Stop(SIGTERM), EXIT_SUCCESS) << mended.Output();
    }
}

TEST_F(Program, SetsALockThatIsAFolderAsideAndStarts) {
    // The usual name for what is set aside is taken already, so the game has to choose the next,
    // lock.damaged-2, and leave the older folder as it is.
    fs::create_directory(Data() / "lock.damaged");
    MakeUnreadable(Data() / "lock");
    ChildProcess game = Start({"--window", "195x422"}, "offscreen");
    game.AwaitLine("The first picture is up");
    EXPECT_EQ(game.Stop(SIGTERM), EXIT_SUCCESS) << game.Output();
    EXPECT_THAT(game.Output(), testing::HasSubstr("set aside as " + (Data() / "lock.damaged-2").string()));
    EXPECT_TRUE(fs::is_directory(Data() / "lock.damaged")) << "what an earlier incident left";
}

TEST_F(Program, RefusesAFolderWhoseLockIsAnotherUsersAndLeavesTheLock) {
    // The other user's game made the lock; this user may use the folder, but not open the lock.
    fs::permissions(Data(), fs::perms::all);
    // Creates an empty file; the stream is a temporary and closes at the end of the statement.
    std::ofstream(Data() / "lock");
    fs::permissions(Data() / "lock", fs::perms::owner_read | fs::perms::owner_write);
    ChildProcess game = StartAsAnotherUser({"--offline"});
    EXPECT_EQ(game.Wait(), EXIT_FAILURE);
    // The output is matched as a whole, so the refusal must be this one line.
    EXPECT_THAT(game.Output(),
                testing::MatchesRegex("tendrio: Another copy of the game is already using " + Data().string() + "\n"));
    // The folder is open to all, so the other user could rename the lock or replace it. Neither
    // may happen, as it may belong to a game that is running.
    EXPECT_TRUE(fs::is_regular_file(Data() / "lock"));
    EXPECT_FALSE(fs::exists(Data() / "lock.damaged"));
}

TEST_F(Program, GivesThePlayerBackTheirOwnLockThatTheyCannotOpenAndStarts) {
    std::ofstream(Data() / "lock");
    fs::permissions(Data() / "lock", fs::perms::none);
    // Folder and lock both go to the other user. An owner may change the mode of a file even when
    // that mode keeps them from opening it, which is what makes the repair possible.
    for (const fs::path& path : {Data(), Data() / "lock"}) {
        ASSERT_EQ(::chown(path.c_str(), AsAnotherUser::Uid, AsAnotherUser::Gid), 0) << path;
    }
    ChildProcess game = StartAsAnotherUser({"--window", "195x422"}, "offscreen");
    game.AwaitLine("The first picture is up");
    EXPECT_EQ(game.Stop(SIGTERM), EXIT_SUCCESS) << game.Output();
    EXPECT_THAT(game.Output(), testing::Not(testing::HasSubstr("Another copy")));
    // The mode must have gone from none to 0600, enough for the owner to open the lock next time.
    EXPECT_EQ(fs::status(Data() / "lock").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Program, OnAFolderItMayNotWriteSaysThatSavesWaitInMemoryOnly) {
    {
        // A first run under the tests' own user fills the folder, so that there are an account and
        // a database to read.
        ChildProcess game = Start({"--window", "195x422"}, "offscreen");
        game.AwaitLine("The first picture is up");
        EXPECT_EQ(game.Stop(SIGTERM), EXIT_SUCCESS) << game.Output();
    }
    // Another user may read the folder and all in it, and write only the lock.
    const fs::perms readable = fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(Data(), readable);
    for (const auto& entry : fs::recursive_directory_iterator(Data())) fs::permissions(entry.path(), readable);
    // As its new owner, the other user gets the owner's bits on the lock, and with them the right
    // to write it.
    ASSERT_EQ(::chown((Data() / "lock").c_str(), AsAnotherUser::Uid, AsAnotherUser::Gid), 0);
    ChildProcess game = StartAsAnotherUser({"--window", "195x422"}, "offscreen");
    game.AwaitLine("The first picture is up");
    EXPECT_EQ(game.Stop(SIGTERM), EXIT_SUCCESS) << game.Output();
    EXPECT_THAT(game.Output(), testing::HasSubstr("saves wait in memory only"));
    // The queue on the device would need a folder that can be written, so promising it here would
    // mislead the player.
    EXPECT_THAT(game.Output(), testing::Not(testing::HasSubstr("Saves wait in the device's queue")));
    EXPECT_THAT(game.Output(), testing::Not(testing::HasSubstr("plays on this device alone"))) << "the account is read";

    ChildProcess alone = StartAsAnotherUser({"--offline", "--window", "195x422"}, "offscreen");
    alone.AwaitLine("The first picture is up");
    EXPECT_EQ(alone.Stop(SIGTERM), EXIT_SUCCESS) << alone.Output();
    EXPECT_THAT(alone.Output(), testing::HasSubstr("Cannot write to " + Data().string()));
}

TEST_F(Program, PlaysOnAFolderItMayNotWriteThatWasNeverPlayedIn) {
    // Unlike the test before, the folder is empty: there is no lock to open, and the other user
    // cannot create one. The game must start all the same.
    fs::permissions(Data(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--window", "195x422"}, {"--offline", "--window", "195x422"}}) {
        ChildProcess game = StartAsAnotherUser(options, "offscreen");
        game.AwaitLine("The first picture is up");
        EXPECT_EQ(game.Stop(SIGTERM), EXIT_SUCCESS) << game.Output();
        // The first option tells the cases apart in a failure: --window for the online start,
        // --offline for the other.
        EXPECT_THAT(game.Output(), testing::HasSubstr("Cannot write to " + Data().string())) << options.front();
    }
    EXPECT_FALSE(fs::exists(Data() / "lock"));
}

} // namespace
} // namespace tendrio
