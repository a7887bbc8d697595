#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Files.h"
#include "platform/base/ScopeExit.h"
#include "platform/base/Strings.h"
#include "server/storage/SqlConnection.h"

namespace tendrio::server {
namespace {

constexpr int BusyTimeoutMilliseconds = 5000;
constexpr const char* Settings =
    "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA mmap_size = 1073741824;"
    "PRAGMA cache_size = -32768; PRAGMA wal_autocheckpoint = 1000";

/// The documents are the players' own, so the files are made readable by their owner alone, and files of an older build
/// are closed to others too. SQLite gives the -wal and -shm files the database's mode.
void KeepPrivate(const std::filesystem::path& file) {
    try {
        MakePrivateFolders(std::filesystem::absolute(file).parent_path());
    } catch (const std::system_error&) {
        // SQLite says why it cannot open the file.
    }
    if (const int made = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); made >= 0) ::close(made);
    for (const char* companion : {"", "-wal", "-shm"}) {
        const std::string path = file.string() + companion;
        struct stat status{};
        if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 077) != 0)
            ::chmod(path.c_str(), status.st_mode & 0700);
    }
}

class SqliteConnection final : public SqlConnection {
public:
    explicit SqliteConnection(const std::string& file) {
        if (file != ":memory:") KeepPrivate(file);
        sqlite3* handle = nullptr;
        const int status = sqlite3_open_v2(file.c_str(), &handle,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        _database.reset(handle);
        Check(status);
        Check(sqlite3_busy_timeout(handle, BusyTimeoutMilliseconds));
        if (sqlite3_exec(handle, Settings, nullptr, nullptr, nullptr) == SQLITE_OK) return;
        if (file == ":memory:" || IsWritableFolderOf(file)) Fail();
        OpenAsItIs(file);
    }

    SqlDialect Dialect() const override {
        return {"TEXT", "WITHOUT ROWID", std::chrono::seconds(1),
                "SELECT COUNT(*) FROM pragma_table_info($1) WHERE name = $2"};
    }

    std::vector<List> Run(const std::string& sql, const List& parameters) override {
        sqlite3_stmt* statement = Prepare(sql);
        const ScopeExit reset([statement] { sqlite3_reset(statement); });
        for (int number = 1; const Value& parameter : parameters) Bind(statement, number++, parameter);

        std::vector<List> rows;
        for (int status; (status = sqlite3_step(statement)) != SQLITE_DONE;) {
            if (status != SQLITE_ROW) Fail();
            rows.push_back(ReadRow(statement));
        }
        return rows;
    }

    bool MayWrite() const override { return sqlite3_db_readonly(_database.get(), "main") != 1; }

    void BeginWriting() override { Run("BEGIN IMMEDIATE", {}); }

    // SQLite tells by itself that another process wrote, though not what.
    void Announce(const std::string&) override {}

    Changes TakeForeignChanges() override {
        const Value version = Run("PRAGMA data_version", {}).at(0).at(0);
        return {.isIncomplete = std::exchange(_dataVersion, version) != version};
    }

    // Emptied, since after a crash SQLite would read the pages of a log that is whole only up to a damaged frame in
    // place of the newer ones in the file. This runs on the one writer thread, so a reader that still holds a part of
    // the log is never waited for: the pages go over as far as the readers allow, and the log is emptied once none
    // needs it.
    bool Settle() override {
        int logFrames = 0;
        int movedFrames = 0;
        const int moved =
            sqlite3_wal_checkpoint_v2(_database.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &movedFrames);
        if (IsHeldBack(moved) || movedFrames < logFrames) return false;
        Check(moved);

        Check(sqlite3_busy_timeout(_database.get(), 0));
        const ScopeExit restore([this] { sqlite3_busy_timeout(_database.get(), BusyTimeoutMilliseconds); });
        const int emptied =
            sqlite3_wal_checkpoint_v2(_database.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (IsHeldBack(emptied)) return false;
        Check(emptied);
        return true;
    }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

    static bool IsWritableFolderOf(const std::string& file) {
        const std::filesystem::path folder = std::filesystem::absolute(file).parent_path();
        return ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
    }

    /// In a folder that may not be written, SQLite cannot make the files through which processes share a database, so
    /// it is read as it lies, and every write fails. The data folder's lock keeps any other copy of the game away.
    void OpenAsItIs(const std::string& file) {
        std::string uri = "file:";
        for (const unsigned char character : std::filesystem::absolute(file).string()) {
            if (std::isalnum(character) || std::strchr("/-._~", character)) {
                uri += static_cast<char>(character);
            } else {
                uri += fmt::format("%{:02X}", character);
            }
        }
        sqlite3* handle = nullptr;
        _database.reset();
        const int status = sqlite3_open_v2((uri + "?immutable=1").c_str(), &handle,
                                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        _database.reset(handle);
        Check(status);
    }

    [[noreturn]] void Fail() const { throw SqlError(std::string("SQLite: ") + sqlite3_errmsg(_database.get())); }

    void Check(int status) const {
        if (status != SQLITE_OK) Fail();
    }

    static bool IsHeldBack(int status) { return status == SQLITE_BUSY || status == SQLITE_LOCKED; }

    sqlite3_stmt* Prepare(const std::string& sql) {
        if (const auto known = _statements.find(sql); known != _statements.end()) return known->second.get();
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(_database.get(), ReplaceAll(sql, "$", "?").c_str(), -1, &statement, nullptr));
        _statements.emplace(sql, Statement(statement, sqlite3_finalize));
        return statement;
    }

    void Bind(sqlite3_stmt* statement, int number, const Value& parameter) const {
        if (const auto text = parameter.AsText()) {
            Check(sqlite3_bind_text64(statement, number, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8));
        } else {
            Check(sqlite3_bind_int64(statement, number, parameter.AsInteger().value()));
        }
    }

    static List ReadRow(sqlite3_stmt* statement) {
        List row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            if (sqlite3_column_type(statement, column) == SQLITE_TEXT) {
                row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
            } else {
                row.emplace_back(sqlite3_column_int64(statement, column));
            }
        }
        return row;
    }

    std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> _database{nullptr, sqlite3_close_v2};
    StringMap<Statement> _statements;
    Value _dataVersion;
};

} // namespace

bool IsSqliteDamaged(const std::string& file) {
    sqlite3* handle = nullptr;
    const ScopeExit close([&] { sqlite3_close_v2(handle); });
    if (sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return false;
    // Left as it is found, log and all, so that a damaged one is set aside whole.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    const auto stopAtFault = [](void*, int, char** row, char**) { return std::strcmp(row[0], "ok"); };
    const int status = sqlite3_exec(handle, "PRAGMA quick_check(1)", stopAtFault, nullptr, nullptr);
    return status == SQLITE_ABORT || status == SQLITE_CORRUPT || status == SQLITE_NOTADB;
}

std::unique_ptr<SqlConnection> OpenSqlite(const std::string& file) {
    return std::make_unique<SqliteConnection>(file);
}

} // namespace tendrio::server
