#include <cstring>
#include <filesystem>
#include <utility>

#include <sqlite3.h>

#include "platform/base/ScopeExit.h"
#include "platform/base/Strings.h"
#include "server/storage/SqlConnection.h"

namespace tendrio::server {
namespace {

constexpr int BusyTimeoutMilliseconds = 5000;
constexpr const char* Settings =
    "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA mmap_size = 1073741824;"
    "PRAGMA cache_size = -32768; PRAGMA wal_autocheckpoint = 8192";

class SqliteConnection final : public SqlConnection {
public:
    explicit SqliteConnection(const std::string& file) {
        std::error_code reportedByOpen;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), reportedByOpen);
        sqlite3* handle = nullptr;
        const int status = sqlite3_open_v2(file.c_str(), &handle,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        _database.reset(handle);
        Check(status);
        Check(sqlite3_busy_timeout(handle, BusyTimeoutMilliseconds));
        Check(sqlite3_exec(handle, Settings, nullptr, nullptr, nullptr));
    }

    SqlDialect Dialect() const override { return {"TEXT", "WITHOUT ROWID", std::chrono::seconds(1)}; }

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

    void BeginWriting() override { Run("BEGIN IMMEDIATE", {}); }

    // SQLite tells by itself that another process wrote, though not what.
    void Announce(const std::string&) override {}

    Changes TakeForeignChanges() override {
        const Value version = Run("PRAGMA data_version", {}).at(0).at(0);
        return {.isIncomplete = std::exchange(_dataVersion, version) != version};
    }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

    [[noreturn]] void Fail() const { throw SqlError(std::string("SQLite: ") + sqlite3_errmsg(_database.get())); }

    void Check(int status) const {
        if (status != SQLITE_OK) Fail();
    }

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

    const auto stopAtFault = [](void*, int, char** row, char**) { return std::strcmp(row[0], "ok"); };
    const int status = sqlite3_exec(handle, "PRAGMA quick_check(1)", stopAtFault, nullptr, nullptr);
    return status == SQLITE_ABORT || status == SQLITE_CORRUPT || status == SQLITE_NOTADB;
}

std::unique_ptr<SqlConnection> OpenSqlite(const std::string& file) {
    return std::make_unique<SqliteConnection>(file);
}

} // namespace tendrio::server
