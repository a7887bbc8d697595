/*
 * Carries out `SqlConnection` over one libpq session. `OpenPostgres` vets the URL, and the
 * constructor then connects and applies the session settings. Statements given to `Run` are
 * prepared once per distinct text, with parameters and results passing as text. Writers queue on
 * an advisory lock held until their transaction ends, while notifications tell other sessions
 * which documents changed. Failed results become `SqlError` through `Check` and `Fail`.
 */
#include <array>
#include <utility>

#include <libpq-fe.h>

#include "platform/base/Strings.h"
#include "server/storage/SqlConnection.h"

namespace tendrio::server {
namespace {

// `ReadRows` turns only this column type into integers, which covers `COUNT(*)`; an `INTEGER`
// column would come back as text.
constexpr Oid BigIntType = 20;

// Parallel workers take turns at one index, which makes counting a rank more than twice as slow.
constexpr const char* Settings =
    "SET client_min_messages = error; SET synchronous_commit = on; SET statement_timeout = '30s';"
    "SET idle_in_transaction_session_timeout = '30s'; SET max_parallel_workers_per_gather = 0";

/// The library's own complaints about a URL quote it, password and all, so they are not passed on.
void CheckUrl(const std::string& url) {
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(PQconninfoParse(url.c_str(), nullptr),
                                                                               PQconninfoFree);
    if (!options) throw SqlError("PostgreSQL: the database URL is malformed");
    // The array ends at a null keyword. Options that the URL leaves out have a null `val`, so a
    // password from the environment does not trip this.
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        if (option->val && std::string_view(option->keyword) == "password") {
            throw SqlError("PostgreSQL: put the password in PGPASSWORD or ~/.pgpass, not in the URL");
        }
    }
}

PGconn* Connect(const std::string& url) {
    // The URL comes last, so that it overrides the time-outs that notice a database behind a dead network.
    const std::array<const char*, 7> keys = {"connect_timeout",
                                             "tcp_user_timeout",
                                             "keepalives_idle",
                                             "client_encoding",
                                             "application_name",
                                             "dbname",
                                             nullptr};
    const std::array<const char*, 7> values = {"5", "8000", "5", "UTF8", "tendrio-server", url.c_str(), nullptr};
    // The last argument has libpq expand `dbname` as a connection string; without it the whole URL
    // would be taken for a database's name.
    return PQconnectdbParams(keys.data(), values.data(), true);
}

class PostgresConnection final : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& url) : _connection(Connect(url), PQfinish) {
        // A failed attempt still yields an object to be freed, which `_connection` already owns
        // when this throws.
        if (PQstatus(_connection.get()) != CONNECTION_OK) Fail();
        Check(PQexec(_connection.get(), Settings));
    }

    SqlDialect Dialect() const override {
        return {R"(TEXT COLLATE "C")", "", std::chrono::milliseconds(25),
                "SELECT COUNT(*) FROM information_schema.columns"
                " WHERE table_schema = current_schema() AND table_name = $1 AND column_name = $2"};
    }

    std::vector<List> Run(const std::string& sql, const List& parameters) override {
        std::vector<std::string> texts;
        for (const Value& parameter : parameters) {
            const auto number = parameter.AsInteger();
            texts.push_back(number ? std::to_string(*number) : parameter.AsText().value());
        }
        // Pointers are taken only once `texts` is complete: growing it could move the strings and
        // leave earlier pointers dangling.
        std::vector<const char*> values;
        for (const std::string& text : texts) values.push_back(text.c_str());
        const Result result =
            Check(PQexecPrepared(_connection.get(), Prepare(sql).c_str(), static_cast<int>(values.size()),
                                 values.data(), nullptr, nullptr, 0));
        return ReadRows(result.get());
    }

    // Servers take turns, as SQLite's writers do: what a commit has checked cannot change before it is written.
    void BeginWriting() override {
        // The lock goes when the transaction ends. At READ COMMITTED each later statement sees
        // what the previous holder committed; a snapshot kept from before the wait would be stale.
        // The statement time-out bounds the wait too.
        Check(PQexec(_connection.get(),
                     "BEGIN ISOLATION LEVEL READ COMMITTED; SELECT pg_advisory_xact_lock(hashtext('tendrio'))"));
    }

    // A rollback discards the notification, and one path announced twice in a transaction arrives
    // once.
    void Announce(const std::string& path) override { Run("SELECT pg_notify('tendrio_documents', $1)", {path}); }

    Changes TakeForeignChanges() override {
        // The first call finds the flag false, so it reports itself incomplete and starts
        // listening; later calls report only what was notified.
        Changes changes{.isIncomplete = !std::exchange(_isListening, true)};
        if (changes.isIncomplete) Check(PQexec(_connection.get(), "LISTEN tendrio_documents"));
        // `PQnotifies` reads nothing from the socket itself, so input that has arrived must be
        // taken in first. This does not wait for more.
        if (!PQconsumeInput(_connection.get())) Fail();
        while (const Notice notice{PQnotifies(_connection.get()), PQfreemem}) {
            // A session hears its own notifications too. The test is by session, so another
            // connection of this same process counts as foreign.
            if (notice->be_pid != PQbackendPID(_connection.get())) changes.paths.emplace_back(notice->extra);
        }
        return changes;
    }

private:
    using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;
    using Notice = std::unique_ptr<PGnotify, decltype(&PQfreemem)>;

    // Reads the message of the connection's latest operation, so call it before any other libpq
    // call on it.
    [[noreturn]] void Fail() const {
        throw SqlError("PostgreSQL: " + std::string(Split(PQerrorMessage(_connection.get()), '\n').front()));
    }

    // Owns the result before testing it, so that a throw frees it. A null result has the status of
    // a fatal error and throws as well.
    Result Check(PGresult* outcome) const {
        Result result(outcome, PQclear);
        const ExecStatusType status = PQresultStatus(outcome);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail();
        return result;
    }

    const std::string& Prepare(const std::string& sql) {
        // The size is read before the insertion: the first statement is "s0", the next new one
        // "s1". Entries are never removed, so names do not repeat.
        const auto [entry, isNew] = _statementNames.try_emplace(sql, "s" + std::to_string(_statementNames.size()));
        if (isNew) Check(PQprepare(_connection.get(), entry->second.c_str(), sql.c_str(), 0, nullptr));
        return entry->second;
    }

    static std::vector<List> ReadRows(const PGresult* result) {
        std::vector<List> rows(PQntuples(result));
        for (int row = 0; row < PQntuples(result); ++row) {
            for (int column = 0; column < PQnfields(result); ++column) {
                // libpq gives an SQL null as empty text, so the two look alike here.
                const char* text = PQgetvalue(result, row, column);
                rows[row].push_back(PQftype(result, column) == BigIntType ? Value(ParseInt64(text).value())
                                                                          : Value(text));
            }
        }
        return rows;
    }

    std::unique_ptr<PGconn, decltype(&PQfinish)> _connection;
    StringMap<std::string> _statementNames;
    bool _isListening = false;
};

} // namespace

std::unique_ptr<SqlConnection> OpenPostgres(const std::string& url) {
    // Must come before connecting, since `Fail` passes on libpq's message, which for a malformed
    // URL could quote it.
    CheckUrl(url);
    return std::make_unique<PostgresConnection>(url);
}

} // namespace tendrio::server
