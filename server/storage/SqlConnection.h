#pragma once

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/Vocabulary.h"

namespace tendrio::server {

/// The database failed or went away. The connection that threw it is of no further use.
class SqlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Documents that were written.
struct Changes {
    std::vector<std::string> paths;
    /// Others may have been too.
    bool isIncomplete = false;
};

struct SqlDialect {
    /// A text column that sorts by its bytes.
    std::string_view keyType;
    /// Ends the definition of a table that is nothing but its primary key.
    std::string_view keyOnlyTable;
    /// How often to ask what other processes wrote.
    std::chrono::milliseconds pollInterval;
    /// Counts the columns of the table $1 that are named $2: one when a database made by an earlier version already has
    /// it.
    std::string_view countColumns;
};

/// One connection to SQLite or PostgreSQL, used by one thread at a time. All that differs between the two is here.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;

    virtual SqlDialect Dialect() const = 0;

    /// Runs one statement, prepared on first use, with integers and texts bound to $1, $2 and so on. Returns its rows.
    virtual std::vector<List> Run(const std::string& sql, const List& parameters = {}) = 0;

    /// False for a database that is read as it lies, where every write fails.
    virtual bool MayWrite() const { return true; }

    /// Starts a transaction, once no other process is writing. "COMMIT" ends it durably.
    virtual void BeginWriting() = 0;

    /// Tells other processes, when the transaction commits, that it wrote this document.
    virtual void Announce(const std::string& path) = 0;
    /// What other processes wrote since the last call. The first call on a connection cannot know.
    virtual Changes TakeForeignChanges() = 0;

    /// Moves what was committed to where it no longer hangs on a log that damage to one page would cut short. Called
    /// outside a transaction once writes have gone quiet. Never waits for a reader: false when one held part of it
    /// back, so that it is tried again.
    virtual bool Settle() { return true; }
};

inline bool IsPostgresUrl(std::string_view database) {
    return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

/// Reads the whole file. One that is missing, locked or forbidden is not damaged.
bool IsSqliteDamaged(const std::string& file);
std::unique_ptr<SqlConnection> OpenSqlite(const std::string& file);
/// The password comes from PGPASSWORD or the password file; a URL that holds one is refused.
std::unique_ptr<SqlConnection> OpenPostgres(const std::string& url);

inline std::unique_ptr<SqlConnection> OpenDatabase(const std::string& database) {
    return IsPostgresUrl(database) ? OpenPostgres(database) : OpenSqlite(database);
}

} // namespace tendrio::server
