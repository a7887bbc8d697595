#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/cloud/AuthClient.h"
#include "platform/cloud/Listener.h"
#include "platform/cloud/Snapshot.h"
#include "platform/cloud/Transaction.h"

namespace tendrio::cloud {

/// The document database. A path alternates collections and documents: "leaderboards/2900/scores/abc". Calls apply in
/// the order in which they are made.
///
/// There are two ways to write. `Commit` and its short forms fail without a connection, for a caller that awaits the
/// outcome. `Save` is for what must not be lost and is never tried again by its caller.
class DocumentClient : public Tracked {
public:
    explicit DocumentClient(Connection& connection);
    ~DocumentClient();

    /// An absent document is a success. When the server cannot be reached, the configuration and the player's own
    /// profile and saves come from the device's cache; whatever is not there fails, and never passes for empty.
    Task<DocumentSnapshot> Get(std::string path);
    Task<QuerySnapshot> List(std::string collection);

    /// On boards only, and only from the server.
    Task<QuerySnapshot> Run(Query query);
    Task<std::int64_t> Count(Query query);

    Task<> Commit(WriteBatch batch);
    Task<> Set(std::string path, Map fields);
    Task<> Merge(std::string path, Map fields);
    Task<> Update(std::string path, Map fields);
    Task<> Delete(std::string path);

    /// Puts the batch on the device's disk before it returns, and sends saves in order across outages and restarts;
    /// until then reads show them. The task ends when the server has the batch, or has refused it for good.
    Task<> Save(WriteBatch batch);

    /// Runs `body`, a routine that takes a `Transaction&`, commits its writes and gives its result. After a conflict
    /// the body runs again. It is kept alive meanwhile, so it may be a lambda that captures by value.
    template <class Body>
    std::invoke_result_t<Body&, Transaction&> RunTransaction(Body body) {
        for (int attempt = 1;; ++attempt) {
            Transaction transaction(_connection);
            const auto outcome = body(transaction);
            co_await outcome;
            if (co_await TryCommit(transaction, attempt)) co_return outcome.Result();
        }
    }

    /// The callback gets the whole state as soon as the server has sent it, and again after each change, until the
    /// listener is dropped.
    [[nodiscard]] std::unique_ptr<Listener> ListenToDocument(std::string path,
                                                             std::function<void(const DocumentSnapshot&)> callback);
    [[nodiscard]] std::unique_ptr<Listener> ListenToCollection(std::string path,
                                                               std::function<void(const QuerySnapshot&)> callback);

    /// The path of a new document of this collection, with a random ID.
    static std::string NewDocumentIn(std::string_view collection);

    /// How many saves the server has yet to acknowledge.
    std::size_t PendingSaveCount() const;

private:
    friend class Client;
    struct Local;

    void UsePlayer(const std::filesystem::path& folder, const std::optional<User>& user);
    Task<> CommitIf(WriteBatch batch, Map expected);
    Task<bool> TryCommit(const Transaction& transaction, int attempt);

    DocumentSnapshot AcceptDocument(const std::string& path, Value document);
    QuerySnapshot AcceptCollection(const std::string& path, const Value& documents);
    DocumentSnapshot WithSaves(const std::string& path, Value document, bool isFromCache) const;
    QuerySnapshot WithSaves(const std::string& collection, Map documents, bool isFromCache) const;

    Connection& _connection;
    /// Null while nobody is signed in, when the server answers nothing either.
    std::unique_ptr<Local> _local;
};

} // namespace tendrio::cloud
