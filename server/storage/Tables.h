#pragma once

#include <cmath>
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
    /// The `AddressKey` that it was made from, which what it stores counts against. Empty for one made inside the
    /// process, or by a version that kept no addresses: those count against no address. `FindAccount` leaves it empty,
    /// so that a database that an earlier version left, and that may only be read, still signs its accounts in.
    std::string address = {};
};

/// What the server tallies for an account as it writes.
struct Usage {
    std::int64_t storedBytes = 0;
    /// The last save applied: which run of the game sent it, and its number in that run.
    std::string saveStream;
    std::int64_t saveNumber = 0;
    /// The account's `Account::address`, which `SetUsage` leaves as it is.
    std::string address = {};

    bool operator==(const Usage&) const = default;
};

/// How many bytes of documents may be stored, as `Commit` measures them: by one account, and by all the accounts made
/// from one address together, each of its networks holding that times its scale.
struct StorageBounds {
    std::int64_t perAccount = 16 << 20;
    /// A player's four ghosts share one document of at most 512 KiB, and the rest of what the game saves takes a few
    /// KB, so 200 players behind one address store at most about 100 MiB. An IPv6 address's /48 holds 1 GiB.
    std::int64_t perAddress = 256 << 20;

    /// Where each address stands for so many players.
    StorageBounds ForAddressesOf(double players) const {
        return {perAccount, static_cast<std::int64_t>(std::round(static_cast<double>(perAddress) * players))};
    }
};

/// The database as accounts and documents; all the server's SQL is behind it. A document is a map, or null when
/// absent, and a list of documents holds `{"id": ..., "fields": ...}`.
///
/// A job is handed one for as long as it runs. Whatever comes from a client is a bound parameter.
class Tables {
public:
    explicit Tables(SqlConnection& sql, StorageBounds bounds = {}) : _sql(sql), _bounds(bounds) {}

    /// Also adds what a database made by an earlier version lacks, unless it may only be read.
    void CreateMissing();

    const StorageBounds& Bounds() const { return _bounds; }

    void AddAccount(const Account& account, const std::string& secretHash);
    std::optional<Account> FindAccount(const std::string& secretHash);
    Usage UsageOf(const std::string& uid);
    void SetUsage(const std::string& uid, const Usage& usage);
    /// What the accounts made from an address, or from a network of `NetworksOf`, store together.
    std::int64_t StoredFrom(const std::string& network);
    void SetStoredFrom(const std::string& network, std::int64_t bytes);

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
    const StorageBounds _bounds;
    std::size_t _bytesRead = 0;
    std::vector<std::string> _announced;
};

} // namespace tendrio::server
