/*
 * Sends document reads and writes over one connection and blends the answers with what the device
 * holds for the signed-in player. State from a get, a list or a listener goes into the cache
 * first, then the pending saves are laid over it, and the caller sees the result. Without the
 * server, gets and lists start from the cached state instead, while queries and counts use neither
 * cache nor saves. The direct writes all end in one commit routine, which updates the cache after
 * the server has accepted; saves go to a queue. Signing in or out swaps the cache and queue
 * together.
 */
#include "platform/cloud/DocumentClient.h"

#include <random>

#include <fmt/format.h>

#include "platform/async/Waits.h"
#include "platform/cloud/documents/DocumentCache.h"
#include "platform/cloud/documents/SaveQueue.h"
#include "platform/cloud/link/Connection.h"
#include "protocol/Messages.h"
#include "protocol/Path.h"

namespace tendrio::cloud {
namespace {

namespace op = protocol::op;

constexpr int TransactionAttempts = 5;

// Listed items carry a bare ID, so the full path is rebuilt here: "abc" listed in
// "leaderboards/2900/scores" becomes "leaderboards/2900/scores/abc".
std::string PathOf(const std::string& collection, const Value& listed) {
    return protocol::ChildOf(collection, listed["id"].AsText().value_or(""));
}

class StateListener final : public Listener {
public:
    StateListener(Connection& connection, std::string path, std::function<void(const Value&)> callback)
        : Listener(connection, std::move(path)) {
        _heard.Subscribe(std::move(callback));
    }

private:
    void Hear(const Value& state) override { _heard.Raise(state); }

    Event<const Value&> _heard;
};

} // namespace

/// What the device keeps for the signed-in player.
struct DocumentClient::Local {
    Local(Connection& connection, const std::filesystem::path& folder, const std::string& uid)
        : cache(folder / "cache.json", uid), saves(connection, cache, folder / "saves") {}

    // Declared before the queue, which is given a reference to it: the cache must be built first
    // and destroyed last.
    DocumentCache cache;
    SaveQueue saves;
};

DocumentClient::DocumentClient(Connection& connection) : _connection(connection) {}

DocumentClient::~DocumentClient() = default;

Task<DocumentSnapshot> DocumentClient::Get(std::string path) {
    try {
        Value document = co_await _connection.Request(op::Get, {{"path", path}});
        co_return AcceptDocument(path, std::move(document));
    } catch (const CloudError& error) {
        // Only `Unavailable` may fall back on the cache. Any other error is the server's own
        // answer, and hiding it behind old data would mislead the caller.
        auto cached =
            _local && error.Code() == ErrorCode::Unavailable ? _local->cache.FindDocument(path) : std::nullopt;
        // A miss rethrows the server's error. The optional is tested and not the document, so a
        // null document found in the cache would count as absent, not as a miss.
        if (!cached) throw;
        co_return WithSaves(path, std::move(*cached), true);
    }
}

Task<QuerySnapshot> DocumentClient::List(std::string collection) {
    try {
        const Value documents = co_await _connection.Request(op::List, {{"path", collection}});
        co_return AcceptCollection(collection, documents);
    } catch (const CloudError& error) {
        auto cached =
            _local && error.Code() == ErrorCode::Unavailable ? _local->cache.FindCollection(collection) : std::nullopt;
        if (!cached) throw;
        co_return WithSaves(collection, std::move(*cached), true);
    }
}

Task<QuerySnapshot> DocumentClient::Run(Query query) {
    const Value rows = co_await _connection.Request(op::Query, protocol::EncodeQuery(query));
    QuerySnapshot snapshot;
    for (const Value& row : rows.Items()) snapshot.documents.push_back({PathOf(query.collection, row), row["fields"]});
    co_return snapshot;
}

Task<std::int64_t> DocumentClient::Count(Query query) {
    const Value count = co_await _connection.Request(op::Count, protocol::EncodeQuery(query));
    // An answer of another type ends as an error, so that it cannot pass for a count of 0.
    if (!count.AsInteger()) throw CloudError(ErrorCode::Unavailable, "the server's answer is no count");
    co_return *count.AsInteger();
}

Task<> DocumentClient::Commit(WriteBatch batch) {
    return CommitIf(std::move(batch), {});
}

Task<> DocumentClient::Set(std::string path, Map fields) {
    return Commit(WriteBatch().Set(std::move(path), std::move(fields)));
}

Task<> DocumentClient::Merge(std::string path, Map fields) {
    return Commit(WriteBatch().Merge(std::move(path), std::move(fields)));
}

Task<> DocumentClient::Update(std::string path, Map fields) {
    return Commit(WriteBatch().Update(std::move(path), std::move(fields)));
}

Task<> DocumentClient::Delete(std::string path) {
    return Commit(WriteBatch().Delete(std::move(path)));
}

Task<> DocumentClient::Save(WriteBatch batch) {
    // With nobody to keep it for, it fails as any other write does.
    if (!_local || batch.Writes().empty()) return Commit(std::move(batch));

    // A frame with more changes than a commit may hold must not lose them all.
    std::vector<Task<>> parts;
    // Cuts the writes into consecutive parts, pushed in their original order. With a limit of N,
    // 2N + 1 writes become parts of N, N and 1. Each part is a save of its own, so the batch as a
    // whole is no longer one unit.
    for (std::span rest(batch.Writes()); !rest.empty();) {
        const auto part = rest.first(std::min(rest.size(), protocol::MaxBatchWrites));
        parts.push_back(_local->saves.Push({part.begin(), part.end()}));
        rest = rest.subspan(part.size());
    }
    // This is no coroutine: the pushes above have run by the time the caller gets the task,
    // awaited or not.
    return WhenAll(std::move(parts));
}

std::unique_ptr<Listener> DocumentClient::ListenToDocument(std::string path,
                                                           std::function<void(const DocumentSnapshot&)> callback) {
    // The lambda uses this client at each event, so the client has to outlive the listening. Every
    // state heard also refreshes the cache.
    return std::make_unique<StateListener>(
        _connection, path, [this, path, callback](const Value& document) { callback(AcceptDocument(path, document)); });
}

std::unique_ptr<Listener> DocumentClient::ListenToCollection(std::string path,
                                                             std::function<void(const QuerySnapshot&)> callback) {
    return std::make_unique<StateListener>(_connection, path, [this, path, callback](const Value& documents) {
        callback(AcceptCollection(path, documents));
    });
}

std::string DocumentClient::NewDocumentIn(std::string_view collection) {
    std::random_device random;
    // Three numbers of eight hex digits, padded with zeros, make an ID of 24 characters. Nothing
    // checks whether it is taken; its randomness makes a clash unlikely.
    return fmt::format("{}/{:08x}{:08x}{:08x}", collection, random(), random(), random());
}

std::size_t DocumentClient::PendingSaveCount() const {
    return _local ? _local->saves.Size() : 0;
}

void DocumentClient::UsePlayer(const std::filesystem::path& folder, const std::optional<User>& user) {
    _local = user ? std::make_unique<Local>(_connection, folder / user->uid, user->uid) : nullptr;
}

// `expected` maps paths to the documents that a transaction read; a plain commit passes none.
Task<> DocumentClient::CommitIf(WriteBatch batch, Map expected) {
    co_await _connection.Command(
        op::Commit, {{"writes", protocol::EncodeWrites(batch.Writes())}, {"expected", std::move(expected)}});
    // Reached only when the command has succeeded, so a refused write leaves no trace in the
    // cache.
    _local->cache.Apply(batch.Writes());
}

// False tells `RunTransaction` to start over with a fresh transaction. Conflicts on attempts 1 to
// 4 give false; the one on attempt 5, like any other error at once, goes to the caller.
Task<bool> DocumentClient::TryCommit(const Transaction& transaction, int attempt) {
    try {
        co_await CommitIf(transaction, transaction._read);
        co_return true;
    } catch (const CloudError& error) {
        if (error.Code() != ErrorCode::Aborted || attempt == TransactionAttempts) throw;
        co_return false;
    }
}

DocumentSnapshot DocumentClient::AcceptDocument(const std::string& path, Value document) {
    // Stored before the saves are laid over, so that the cache gets the server's state and not
    // writes that are still waiting.
    _local->cache.StoreDocument(path, document);
    return WithSaves(path, std::move(document), false);
}

QuerySnapshot DocumentClient::AcceptCollection(const std::string& path, const Value& documents) {
    Map byPath;
    for (const Value& listed : documents.Items()) byPath[PathOf(path, listed)] = listed["fields"];
    _local->cache.StoreCollection(path, byPath);
    return WithSaves(path, std::move(byPath), false);
}

DocumentSnapshot DocumentClient::WithSaves(const std::string& path, Value document, bool isFromCache) const {
    // The queue lays saves over a whole collection, so the document goes in as a map of one, and
    // just its own entry is taken out.
    Map byPath{{path, std::move(document)}};
    _local->saves.LayOver(std::string(protocol::ParentOf(path)), byPath);
    return {path, std::move(byPath[path]), isFromCache};
}

QuerySnapshot DocumentClient::WithSaves(const std::string& collection, Map documents, bool isFromCache) const {
    _local->saves.LayOver(collection, documents);
    QuerySnapshot snapshot{.isFromCache = isFromCache};
    for (auto& [path, document] : documents) {
        // What is null once the saves are laid over does not exist, and a listing leaves it out.
        if (!document.IsNull()) snapshot.documents.push_back({path, std::move(document), isFromCache});
    }
    return snapshot;
}

} // namespace tendrio::cloud
