#include "server/Server.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Notices.h"
#include "server/storage/SqlConnection.h"

namespace tendrio::server {
namespace {

/// A player has no operator to call, and would be locked out of the game for good. The database goes with its own log,
/// which SQLite would otherwise replay into whatever file next takes the name.
void SetAsideIfDamaged(const std::string& database) {
    if (const auto finished = FinishSettingAside(database, DatabaseCompanions)) {
        // The last start stopped while it set the database aside, before the player heard of it.
        Log::Warning("[Server] {} was damaged and is set aside as {}. Its stars, gems and boards begin anew.", database,
                     finished->string());
        Notices::Post({NoticeKind::DatabaseSetAside, database, finished->string()});
    }
    if (!IsSqliteDamaged(database)) return;
    const auto aside = SetAside(database, DatabaseCompanions);
    if (!aside) {
        Log::Warning("[Server] {} is damaged and cannot be set aside.", database);
        return;
    }
    Log::Warning("[Server] {} is damaged and is set aside as {}. Its stars, gems and boards begin anew.", database,
                 aside->string());
    Notices::Post({NoticeKind::DatabaseSetAside, database, aside->string()});
}

bool IsWritable(const std::filesystem::path& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

enum class Writing { Written, OnlyTheQueue, Nothing };

/// SQLite opens such a file without a word, and fails only the writes. The device's queue of saves lies in the same
/// folder, so it may be written only where the folder may; when neither may, the player has been told.
Writing WarnIfReadOnly(const std::filesystem::path& database) {
    if (IsWritable(database)) return Writing::Written;
    // One yet to be made is made in its folder, and is written where that is.
    const bool isMissing = errno == ENOENT;
    if (isMissing && !std::filesystem::exists(database.parent_path())) return Writing::Written;
    if (!IsWritable(database.parent_path())) {
        Log::Warning(
            "[Server] Cannot write to {} nor to its folder, so saves wait in memory only, and are lost if the "
            "game stops before that is mended.",
            database.string());
        Notices::Post({NoticeKind::SavesNotKept, database.parent_path().string()});
        return Writing::Nothing;
    }
    if (isMissing) return Writing::Written;
    Log::Warning("[Server] Cannot write to {}. Saves wait in the device's queue until that is mended.",
                 database.string());
    return Writing::OnlyTheQueue;
}

} // namespace

std::unique_ptr<Server> Server::Embedded(const std::filesystem::path& dataFolder) {
    const CoreOptions core{
        .database = dataFolder / "server.sqlite", .seedFolder = ContentPath("server"), .readerThreads = 1};
    SetAsideIfDamaged(core.database);
    const Writing writing = WarnIfReadOnly(core.database);
    try {
        auto server = std::make_unique<Server>(core, ListenerOptions{});
        // Said once the server is known to read it: a database that it cannot use is said so alone.
        if (writing == Writing::OnlyTheQueue) Notices::Post({NoticeKind::DatabaseReadOnly, core.database});
        return server;
    } catch (const SqlError& error) {
        // Its words promise that what is earned waits on the device, which a folder that cannot be written belies.
        if (writing != Writing::Nothing) Notices::Post({NoticeKind::DatabaseUnusable, core.database});
        throw SqlError(fmt::format("Cannot use {} or its -wal and -shm files. {}", core.database, error.what()));
    } catch (const std::exception&) {
        Notices::Post({NoticeKind::ServerNotStarted});
        throw;
    }
}

} // namespace tendrio::server
