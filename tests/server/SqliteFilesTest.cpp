#include <fstream>
#include <random>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/base/Files.h"
#include "server/Core.h"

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

} // namespace
} // namespace tendrio::server
