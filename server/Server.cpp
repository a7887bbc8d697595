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

/// SQLite opens such a file without a word, and fails only the writes.
void WarnIfReadOnly(const std::string& database) {
    if (::faccessat(AT_FDCWD, database.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT) return;
    Log::Warning("[Server] Cannot write to {}. Saves wait in the device's queue until that is mended.", database);
    Notices::Post({NoticeKind::DatabaseReadOnly, database});
}

} // namespace

std::unique_ptr<Server> Server::Embedded(const std::filesystem::path& dataFolder) {
    const CoreOptions core{
        .database = dataFolder / "server.sqlite", .seedFolder = ContentPath("server"), .readerThreads = 1};
    SetAsideIfDamaged(core.database);
    WarnIfReadOnly(core.database);
    try {
        return std::make_unique<Server>(core, ListenerOptions{});
    } catch (const SqlError& error) {
        Notices::Post({NoticeKind::DatabaseUnusable, core.database});
        throw SqlError(fmt::format("Cannot use {} or its -wal and -shm files. {}", core.database, error.what()));
    } catch (const std::exception&) {
        Notices::Post({NoticeKind::ServerNotStarted});
        throw;
    }
}

} // namespace tendrio::server
