/*
 * Turns the server's calls about accounts and documents into SQL, and rows back into values. A
 * document is stored as JSON text in documents, and each of its integer fields also as a row in
 * ranks, which Query and Count search in place of the JSON. Put and Delete leave ranks alone, so a
 * write must call Rerank in the same job to keep the two in step. Nothing here begins or commits a
 * transaction; whoever runs the job does.
 */
#include "server/storage/Tables.h"

#include <limits>

#include <fmt/format.h>

#include "platform/base/Math.h"
#include "protocol/ValueJson.h"

namespace tendrio::server {
namespace {

using protocol::Comparison;
using protocol::IdOf;
using protocol::ParentOf;

// CreateMissing fills the placeholders from the dialect; for SQLite, key becomes TEXT and keyOnly
// becomes WITHOUT ROWID. The primary key of ranks begins with board and value, so a range of one
// board's values is read as one stretch of the index, already in order.
constexpr std::string_view Schema[] = {
    "CREATE TABLE IF NOT EXISTS accounts (uid {key} PRIMARY KEY, secret_hash {key} NOT NULL UNIQUE,"
    " created_at BIGINT NOT NULL, stored_bytes BIGINT NOT NULL DEFAULT 0,"
    " save_stream TEXT NOT NULL DEFAULT '', save_number BIGINT NOT NULL DEFAULT 0, address TEXT NOT NULL DEFAULT '')",

    "CREATE TABLE IF NOT EXISTS documents (collection {key}, id {key}, fields TEXT NOT NULL,"
    " PRIMARY KEY (collection, id))",

    "CREATE TABLE IF NOT EXISTS ranks (board {key}, value BIGINT, id {key}, PRIMARY KEY (board, value, id)) {keyOnly}",
};

/// Tables that earlier versions made no room for. Only writes use them.
constexpr std::string_view AddedTables[] = {
    // Kept in step with each commit, so that none adds up the accounts of an address.
    "CREATE TABLE IF NOT EXISTS stored_from (network {key} PRIMARY KEY, stored_bytes BIGINT NOT NULL)",
};

/// A column that the tables of earlier versions lack, as the schema above defines it. Only writes use it.
struct AddedColumn {
    // These are formatted into the ALTER TABLE statement and not bound, so they must stay
    // constants of the program.
    std::string_view table;
    std::string_view name;
    std::string_view definition;
};

constexpr AddedColumn AddedColumns[] = {
    {"accounts", "address", "TEXT NOT NULL DEFAULT ''"},
};

/// One key for a collection and a field, so that a count compares as little as it can on each row.
std::string BoardOf(std::string_view collection, std::string_view field) {
    // For example, collection "scores" and field "best" give "scores//best". Rerank, Query and
    // Count must all build the key here, or they would miss each other's rows.
    return fmt::format("{}//{}", collection, field);
}

/// The values that pass a filter, both ends included. The extremes of the type are no scores, and never match.
std::pair<std::int64_t, std::int64_t> RangeOf(const std::optional<protocol::Filter>& filter) {
    using Limits = std::numeric_limits<std::int64_t>;
    // A filter moves one end and leaves the other. Less than 100 gives a highest value of 99, and
    // greater than 100 a lowest of 101, since BETWEEN includes both ends. Less than the type's
    // minimum stays at the minimum, below the lowest value, so the range is empty and matches
    // nothing.
    std::pair range(Limits::min() + 1, Limits::max() - 1);
    if (!filter) return range;
    switch (filter->comparison) {
        case Comparison::Less: range.second = SaturatingAdd(filter->bound, -1); break;
        case Comparison::AtMost: range.second = filter->bound; break;
        case Comparison::AtLeast: range.first = filter->bound; break;
        case Comparison::Greater: range.first = SaturatingAdd(filter->bound, 1); break;
    }
    return range;
}

} // namespace

// May run at each start: tables that exist are left alone, and a column is added only when the
// count finds none.
void Tables::CreateMissing() {
    const SqlDialect dialect = _sql.Dialect();
    const auto create = [&](std::string_view table) {
        _sql.Run(fmt::format(fmt::runtime(table), fmt::arg("key", dialect.keyType),
                             fmt::arg("keyOnly", dialect.keyOnlyTable)));
    };
    for (const std::string_view table : Schema) create(table);
    // A database that may only be read is used as an earlier version left it, since the writes fail anyway.
    if (!_sql.MayWrite()) return;
    for (const std::string_view table : AddedTables) create(table);
    for (const auto& [table, name, definition] : AddedColumns) {
        const auto found = _sql.Run(std::string(dialect.countColumns), {std::string(table), std::string(name)});
        // Rows already in the table take the default, without which a NOT NULL column could not be
        // added to them.
        if (found[0][0].AsInteger() == 0)
            _sql.Run(fmt::format("ALTER TABLE {} ADD COLUMN {} {}", table, name, definition));
    }
}

// The columns not named take their defaults, so an account starts with nothing stored and no save
// applied. A uid or hash that is already there breaks a constraint and throws, which fails the
// whole transaction and not just this job.
void Tables::AddAccount(const Account& account, const std::string& secretHash) {
    _sql.Run("INSERT INTO accounts (uid, secret_hash, created_at, address) VALUES ($1, $2, $3, $4)",
             {account.uid, secretHash, account.createdAt.time_since_epoch().count(), account.address});
}

std::optional<Account> Tables::FindAccount(const std::string& secretHash) {
    const auto rows = _sql.Run("SELECT uid, created_at FROM accounts WHERE secret_hash = $1", {secretHash});
    if (rows.empty()) return std::nullopt;
    // The hash is unique, so there is at most one row. The time is read back as milliseconds since
    // the epoch.
    return Account{rows[0][0].AsText().value(), Timestamp(std::chrono::milliseconds(rows[0][1].AsInteger().value()))};
}

Usage Tables::UsageOf(const std::string& uid) {
    const auto rows =
        _sql.Run("SELECT stored_bytes, save_stream, save_number, address FROM accounts WHERE uid = $1", {uid});
    // A refusal and not a failure, so the other jobs in the transaction still commit.
    if (rows.empty()) throw CloudError(ErrorCode::Unauthenticated, "the account no longer exists");
    return {rows[0][0].AsInteger().value(), rows[0][1].AsText().value(), rows[0][2].AsInteger().value(),
            rows[0][3].AsText().value()};
}

// Stores totals, not increments: a job that adds to them must start from what UsageOf returned. An
// unknown uid changes no row and raises no error.
void Tables::SetUsage(const std::string& uid, const Usage& usage) {
    _sql.Run("UPDATE accounts SET stored_bytes = $2, save_stream = $3, save_number = $4 WHERE uid = $1",
             {uid, usage.storedBytes, usage.saveStream, usage.saveNumber});
}

std::int64_t Tables::StoredFrom(const std::string& network) {
    const auto rows = _sql.Run("SELECT stored_bytes FROM stored_from WHERE network = $1", {network});
    // A network without a row has had no total set, and counts as zero.
    return rows.empty() ? 0 : rows[0][0].AsInteger().value();
}

void Tables::SetStoredFrom(const std::string& network, std::int64_t bytes) {
    _sql.Run(
        "INSERT INTO stored_from (network, stored_bytes) VALUES ($1, $2)"
        " ON CONFLICT (network) DO UPDATE SET stored_bytes = excluded.stored_bytes",
        {network, bytes});
}

Value Tables::Get(std::string_view path) {
    const auto rows =
        _sql.Run("SELECT fields FROM documents WHERE collection = $1 AND id = $2", {ParentOf(path), IdOf(path)});
    return rows.empty() ? Value() : ParseDocument(rows[0][0]);
}

List Tables::ListDocuments(const std::string& collection, std::int64_t limit) {
    return DocumentsIn(
        _sql.Run("SELECT id, fields FROM documents WHERE collection = $1 ORDER BY id LIMIT $2", {collection, limit}));
}

List Tables::Query(const protocol::Query& query) {
    const auto [lowest, highest] = RangeOf(query.filter);
    // Only the direction is formatted in, one of two fixed words. Value and id run the same way,
    // so the index can be followed forwards or backwards and left at the limit. A rank whose
    // document is gone would yield no text, at which ParseDocument throws.
    const std::string sql = fmt::format(
        "SELECT id, (SELECT fields FROM documents WHERE collection = $5 AND documents.id = ranks.id) FROM ranks"
        " WHERE board = $1 AND value BETWEEN $2 AND $3 ORDER BY value {0}, id {0} LIMIT $4",
        query.order == protocol::Order::Ascending ? "ASC" : "DESC");
    return DocumentsIn(
        _sql.Run(sql, {BoardOf(query.collection, query.field), lowest, highest, query.limit, query.collection}));
}

// Looks at ranks alone, so it reads no document and adds nothing to BytesRead. The query's order
// and limit play no part.
std::int64_t Tables::Count(const protocol::Query& query) {
    const auto [lowest, highest] = RangeOf(query.filter);
    const auto rows = _sql.Run("SELECT COUNT(*) FROM ranks WHERE board = $1 AND value BETWEEN $2 AND $3",
                               {BoardOf(query.collection, query.field), lowest, highest});
    return rows[0][0].AsInteger().value();
}

void Tables::Put(std::string_view path, const std::string& json) {
    _sql.Run(
        "INSERT INTO documents (collection, id, fields) VALUES ($1, $2, $3)"
        " ON CONFLICT (collection, id) DO UPDATE SET fields = excluded.fields",
        {ParentOf(path), IdOf(path), json});
}

void Tables::Delete(std::string_view path) {
    _sql.Run("DELETE FROM documents WHERE collection = $1 AND id = $2", {ParentOf(path), IdOf(path)});
}

// The document before must be as it was stored, since old rows are found by their exact value.
// Going from score 10 and level 3 to score 12 and level 3 deletes the row for 10, inserts one for
// 12 and leaves level alone. A field that turns from an integer into text only loses its row.
void Tables::Rerank(std::string_view path, const Value& before, const Value& after) {
    const auto forEachIntegerOnlyIn = [&](const Value& document, const Value& other, const std::string& sql) {
        for (const auto& [field, value] : document.Fields()) {
            if (value.AsInteger() && value != other[field])
                _sql.Run(sql, {BoardOf(ParentOf(path), field), value, IdOf(path)});
        }
    };
    forEachIntegerOnlyIn(before, after, "DELETE FROM ranks WHERE board = $1 AND value = $2 AND id = $3");
    forEachIntegerOnlyIn(after, before, "INSERT INTO ranks (board, value, id) VALUES ($1, $2, $3)");
}

void Tables::Announce(const std::string& path) {
    // The connection passes the path to other servers, which for SQLite does nothing. The list is
    // for this process: it is taken after the commit, and is dropped with this object if the
    // commit fails.
    _sql.Announce(path);
    _announced.push_back(path);
}

Value Tables::ParseDocument(const Value& stored) {
    const std::string json = stored.AsText().value();
    _bytesRead += json.size();
    return protocol::FromJson(json);
}

// Each row must hold the id first and the JSON second, as both SELECT statements that feed it do.
List Tables::DocumentsIn(const std::vector<List>& rows) {
    List documents;
    for (const List& row : rows) {
        Value& document = documents.emplace_back();
        document.Field("id") = row[0];
        document.Field("fields") = ParseDocument(row[1]);
    }
    return documents;
}

} // namespace tendrio::server
