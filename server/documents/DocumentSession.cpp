#include "server/documents/DocumentSession.h"

#include <algorithm>
#include <atomic>

#include "protocol/Messages.h"
#include "protocol/ValueJson.h"
#include "server/Secrets.h"
#include "server/documents/DocumentRules.h"
#include "server/documents/RemoteConfig.h"

namespace tendrio::server {
namespace {

namespace op = protocol::op;
using protocol::RequireInteger;
using protocol::RequireText;

constexpr std::int64_t MaxBytesPerAccount = 16 << 20;

/// A list that was cut short would pass for the whole, so a long one fails.
Value ListWhole(Tables& tables, const std::string& collection) {
    List documents = tables.ListDocuments(collection, protocol::MaxResultDocuments + 1);
    if (documents.size() > protocol::MaxResultDocuments)
        throw CloudError(ErrorCode::ResourceExhausted, collection + " has too many documents to list");
    return documents;
}

Job ReadJob(const std::string& path) {
    return {Access::Read,
            [path](Tables& tables) { return IsDocumentPath(path) ? tables.Get(path) : ListWhole(tables, path); }};
}

struct CommitRequest {
    std::string uid;
    std::vector<protocol::Write> writes;
    /// What a transaction read, by path.
    Map expected;
    /// Empty unless this is a save.
    std::string saveStream;
    std::int64_t saveNumber = 0;
};

CommitRequest DecodeCommit(const std::string& uid, const Value& request) {
    CommitRequest commit{uid, protocol::DecodeWrites(request["writes"]), request["expected"].Fields()};
    if (commit.expected.size() > protocol::MaxBatchWrites)
        throw CloudError(ErrorCode::InvalidArgument, "the transaction read too much");
    for (const auto& [path, document] : commit.expected) CheckRead(uid, Reading::Get, path);
    if (request.Has("saveStream")) {
        commit.saveStream = std::to_string(RequireInteger(request, "saveStream"));
        commit.saveNumber = RequireInteger(request, "saveNumber");
    }
    return commit;
}

Value RunCommit(Tables& tables, const CommitRequest& request) {
    const Usage usage = tables.UsageOf(request.uid);
    const bool isSave = !request.saveStream.empty();
    // A save that is sent again may overtake its first copy, which must not then undo the saves that followed.
    if (isSave && request.saveStream == usage.saveStream && request.saveNumber <= usage.saveNumber) return {};

    Commit commit(tables, WallClock::Now());
    for (const auto& [path, document] : request.expected) {
        const bool isUnchanged = protocol::ToJson(commit.DraftOf(path).before) == protocol::ToJson(document);
        if (!isUnchanged) throw CloudError(ErrorCode::Aborted, path + " has changed since it was read");
    }
    StageAndCheck(request.uid, request.writes, commit);

    Usage updated = isSave ? Usage{usage.storedBytes, request.saveStream, request.saveNumber} : usage;
    updated.storedBytes += commit.Store(std::max<std::int64_t>(0, MaxBytesPerAccount - usage.storedBytes));
    if (updated != usage) tables.SetUsage(request.uid, updated);
    return {};
}

} // namespace

/// However many changes come while it waits for its turn, it reads once, and sends only a state that is new.
class DocumentSession::Listener final : public Watchers::Watcher, public std::enable_shared_from_this<Listener> {
public:
    Listener(std::shared_ptr<DocumentSession> session, std::int64_t id, std::string path)
        : id(id), path(std::move(path)), _session(std::move(session)) {}

    void OnChanged() override {
        if (isStale.exchange(true)) return;
        _session->Enqueue([self = shared_from_this()] { return self->_session->Refresh(self); });
    }

    const std::int64_t id;
    const std::string path;
    std::atomic<bool> isStale = false;
    std::array<unsigned char, 32> sentDigest{};

private:
    const std::shared_ptr<DocumentSession> _session;
};

DocumentSession::DocumentSession(Storage& storage, Allowances& signUps, Watchers& watchers, Rooms& rooms,
                                 std::shared_ptr<Link> client)
    : Session(Channel::Documents, storage, signUps, std::move(client)), _watchers(watchers), _rooms(rooms) {}

Session::Response DocumentSession::Handle(const std::string& operation, const Value& request) {
    if (operation == op::Get || operation == op::List) {
        const std::string path = RequireText(request, "path");
        CheckRead(Uid(), operation == op::Get ? Reading::Get : Reading::List, path);
        ChargeMatch(path);
        return ReadJob(path);
    }
    if (operation == op::Query || operation == op::Count) return Query(request, operation == op::Count);
    if (operation == op::Commit) {
        CommitRequest commit = DecodeCommit(Uid(), request);
        for (const auto& [path, document] : commit.expected) ChargeMatch(path);
        for (const protocol::Write& write : commit.writes) ChargeMatch(write.path, IsMatchDocument(write.path));
        return Job{Access::Write, [commit = std::move(commit)](Tables& tables) { return RunCommit(tables, commit); }};
    }
    if (operation == op::FetchConfig) {
        return Job{Access::Read,
                   [uid = Uid()](Tables& tables) { return RemoteValuesFor(tables.Get(RemoteConfigPath), uid); }};
    }
    if (operation == op::Listen) {
        Listen(RequireInteger(request, "listener"), RequireText(request, "path"));
    } else if (operation == op::Unlisten) {
        Unlisten(RequireInteger(request, "listener"));
    } else {
        throw CloudError(ErrorCode::InvalidArgument, "there is no such operation on documents");
    }
    return Value();
}

void DocumentSession::OnClosed() {
    while (!_listeners.empty()) Unlisten(_listeners.begin()->first);
}

Job DocumentSession::Query(const Value& request, bool onlyCounts) const {
    const protocol::Query query = protocol::DecodeQuery(request);
    CheckRead(Uid(), Reading::Query, query.collection);
    return {Access::Read, [query, onlyCounts](Tables& tables) {
                return onlyCounts ? Value(tables.Count(query)) : Value(tables.Query(query));
            }};
}

void DocumentSession::ChargeMatch(const std::string& path, bool isOpening) {
    /// Enough for a room and the one before it, and too few to watch codes with.
    constexpr std::size_t PaidCodes = 4;
    const auto code = MatchCodeOf(path);
    if (!code) return;
    const bool isPaid = std::ranges::find(_paidCodes, *code) != _paidCodes.end();
    if (isPaid && !isOpening) return;
    _rooms.ChargeElsewhere({Uid(), Who().address}, !isPaid, isOpening);
    if (isPaid) return;
    _paidCodes.push_back(*code);
    if (_paidCodes.size() > PaidCodes) _paidCodes.pop_front();
}

void DocumentSession::Listen(std::int64_t id, const std::string& path) {
    CheckRead(Uid(), Reading::Listen, path);
    ChargeMatch(path);
    Unlisten(id);
    if (_listeners.size() == MaxListeners) throw CloudError(ErrorCode::ResourceExhausted, "too many listeners");
    const auto listener =
        std::make_shared<Listener>(std::static_pointer_cast<DocumentSession>(shared_from_this()), id, path);
    _listeners[id] = listener;
    _watchers.Add(path, listener);
    listener->OnChanged();
}

void DocumentSession::Unlisten(std::int64_t id) {
    if (const auto entry = _listeners.extract(id)) _watchers.Remove(entry.mapped()->path, entry.mapped());
}

Session::Progress DocumentSession::Refresh(const std::shared_ptr<Listener>& listener) {
    listener->isStale = false;
    return Await(ReadJob(listener->path), [this, listener](const Outcome& outcome) {
        const Value* state = std::get_if<Value>(&outcome);
        // The client listens again when it reconnects, so it misses nothing.
        if (!state) return Close();
        const std::string json = protocol::ToJson(*state);
        const auto digest = Sha256(json);
        if (std::exchange(listener->sentDigest, digest) != digest) Emit(listener->id, json);
    });
}

} // namespace tendrio::server
