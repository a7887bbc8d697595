#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "protocol/Query.h"
#include "server/storage/SqlConnection.h"

namespace tendrio::server {

struct Account {
    std::string uid;
    Timestamp createdAt;
};

/// What the server tallies for an account as it writes.
struct Usage {
    std::int64_t storedBytes = 0;
    /// The last save applied: which run of the game sent it, and its number in that run.
    std::string saveStream;
    std::int64_t saveNumber = 0;

    bool operator==(const Usage&) const = default;
};

/// The database as accounts and documents; all the server's SQL is behind it. A document is a map, or null when
/// absent, and a list of documents holds `{"id": ..., "fields": ...}`.
///
/// A job is handed one for as long as it runs. Whatever comes from a client is a bound parameter.
class Tables {
public:
    explicit Tables(SqlConnection& sql) : _sql(sql) {}

    void CreateMissing();

    void AddAccount(const Account& account, const std::string& secretHash);
    std::optional<Account> FindAccount(const std::string& secretHash);
    Usage UsageOf(const std::string& uid);
    void SetUsage(const std::string& uid, const Usage& usage);

    Value Get(std::string_view path);
    List ListDocuments(const std::string& collection, std::int64_t limit);
    List Query(const protocol::Query& query);
    std::int64_t Count(const protocol::Query& query);

    void Put(std::string_view path, const std::string& json);
    void Delete(std::string_view path);
    /// Keeps the index of a board's integer fields in step with one of its documents.
    void Rerank(std::string_view path, const Value& before, const Value& after);

    /// Has the document's listeners told, here and on other servers, once the write is durable.
    void Announce(const std::string& path);
    std::vector<std::string> TakeAnnounced() { return std::exchange(_announced, {}); }

    /// The length of all documents read so far, as a measure of the work done.
    std::size_t BytesRead() const { return _bytesRead; }

private:
    Value ParseDocument(const Value& stored);
    List DocumentsIn(const std::vector<List>& rows);

    SqlConnection& _sql;
    std::size_t _bytesRead = 0;
    std::vector<std::string> _announced;
};

} // namespace tendrio::server
