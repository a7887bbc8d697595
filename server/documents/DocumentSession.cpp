#include "server/documents/DocumentSession.h"

#include <algorithm>
#include <atomic>
#include <vector>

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

    Usage updated = isSave ? Usage{usage.storedBytes, request.saveStream, request.saveNumber, usage.address} : usage;
    updated.storedBytes += commit.StoreFor(usage);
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
        if (isDisplaced || isStale.exchange(true)) return;
        _session->Enqueue([self = shared_from_this()] { return self->_session->Refresh(self); });
    }

    /// A player's listener took its place among the room's: it hears nothing more, from now on, and is let go in its
    /// connection's turn. Any thread may call it.
    void Displace() {
        isDisplaced = true;
        _session->_watchers.Remove(path, shared_from_this());
        _session->Enqueue([self = shared_from_this()] {
            const auto current = self->_session->_listeners.find(self->id);
            if (current != self->_session->_listeners.end() && current->second == self)
                self->_session->Unlisten(self->id);
            return Progress::Done;
        });
    }

    const std::int64_t id;
    const std::string path;
    /// Its place among the listeners of the room kept as documents that it is in, if it is in one.
    Rooms::ListenerId inRooms = 0;
    std::atomic<bool> isStale = false;
    std::atomic<bool> isDisplaced = false;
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
        if (const auto code = MatchCodeOf(path)) ChargeMatch(*code, false);
        return MatchReadJob(path);
    }
    if (operation == op::Query || operation == op::Count) return Query(request, operation == op::Count);
    if (operation == op::Commit) {
        CommitRequest commit = DecodeCommit(Uid(), request);
        // Each code once, and whether the commit creates the room there.
        std::map<std::string, bool> codes;
        for (const auto& [path, document] : commit.expected) {
            if (const auto code = MatchCodeOf(path)) codes.try_emplace(*code, false);
        }
        std::vector<std::string> written;
        for (const protocol::Write& write : commit.writes) {
            const auto code = MatchCodeOf(write.path);
            if (!code) continue;
            codes[*code] = codes[*code] || IsMatchDocument(write.path);
            written.push_back(*code);
        }
        ChargeMatches(codes);
        return Job{Access::Write,
                   [commit = std::move(commit), written = std::move(written), paid = _paidCodes](Tables& tables) {
                       Value result = RunCommit(tables, commit);
                       // The rules let a room's documents be written only where the room is, or as its creation.
                       for (const std::string& code : written) paid->Note(code, true);
                       return result;
                   }};
    }
    if (operation == op::FetchConfig) {
        return Job{Access::Read,
                   [uid = Uid()](Tables& tables) { return RemoteValuesFor(tables.Get(RemoteConfigPath), uid); }};
    }
    if (operation == op::Listen) return Listen(RequireInteger(request, "listener"), RequireText(request, "path"));
    if (operation == op::Unlisten) {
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

void DocumentSession::PaidCodes::Note(const std::string& code, bool hasMatch) {
    const std::lock_guard lock(mutex);
    const auto paid = std::ranges::find(codes, code, &Code::code);
    if (paid != codes.end()) paid->hasMatch = hasMatch;
}

bool DocumentSession::PaidCodes::IsLookup(const std::string& code, bool isOpening) const {
    const auto paid = std::ranges::find(codes, code, &Code::code);
    // A host's transaction reads a code and then creates its room there, which looks into no further code.
    return paid == codes.end() || !(paid->hasMatch || isOpening);
}

void DocumentSession::ChargeMatch(const std::string& code, bool isOpening) {
    ChargeMatches({{code, isOpening}});
}

void DocumentSession::ChargeMatches(const std::map<std::string, bool>& codes) {
    /// Enough for a room and the one before it, and too few to watch codes with.
    constexpr std::size_t KeptCodes = 4;
    const std::lock_guard lock(_paidCodes->mutex);
    int lookups = 0, openings = 0;
    for (const auto& [code, isOpening] : codes) {
        lookups += _paidCodes->IsLookup(code, isOpening) ? 1 : 0;
        openings += isOpening ? 1 : 0;
    }
    // All of it or none: a request that is refused spends nothing.
    if (lookups == 0 && openings == 0) return;
    _rooms.ChargeElsewhere({Uid(), Who().address}, lookups, openings);
    auto& paid = _paidCodes->codes;
    for (const auto& [code, isOpening] : codes) {
        if (std::ranges::find(paid, code, &PaidCodes::Code::code) != paid.end()) continue;
        paid.push_back({code});
        if (paid.size() > KeptCodes) paid.pop_front();
    }
}

Job DocumentSession::MatchReadJob(const std::string& path, std::shared_ptr<bool> hasMatch) const {
    const auto code = MatchCodeOf(path);
    if (!code) return ReadJob(path);
    return {Access::Read, [path, code = *code, paid = _paidCodes, hasMatch](Tables& tables) {
                // The room first: what is read after it was there with the room, or is of a room not yet seen.
                const bool isThere = !tables.Get("matches/" + code).IsNull();
                paid->Note(code, isThere);
                if (hasMatch) *hasMatch = isThere;
                return ReadJob(path).run(tables);
            }};
}

Session::Response DocumentSession::Listen(std::int64_t id, const std::string& path) {
    CheckRead(Uid(), Reading::Listen, path);
    // A listen that a bound refuses spends nothing, and one that takes the place of its own id needs no new room.
    if (!_listeners.contains(id) && _listeners.size() == MaxListeners)
        throw CloudError(ErrorCode::ResourceExhausted, "too many listeners");
    const auto session = std::static_pointer_cast<DocumentSession>(shared_from_this());
    const auto code = MatchCodeOf(path);
    if (!code) {
        Start(std::make_shared<Listener>(session, id, path));
        return Value();
    }
    // A room's players keep their places among its listeners: its host, and those who wrote themselves into it.
    const std::string room = "matches/" + *code;
    Job isPlayer{Access::Read, [room, uid = Uid()](Tables& tables) {
                     const bool isHost = tables.Get(room)["hostUid"] == uid;
                     return Value(isHost || !tables.Get(room + "/players/" + uid).IsNull());
                 }};
    return Continued{std::move(isPlayer), [this, session, id, path, code = *code](const Value& isPlayer) {
                         const auto listener = std::make_shared<Listener>(session, id, path);
                         const Caller caller{Uid(), Who().address};
                         const bool isLookup = [&] {
                             const std::lock_guard lock(_paidCodes->mutex);
                             return _paidCodes->IsLookup(code, false);
                         }();
                         listener->inRooms = _rooms.ListenElsewhere(caller, code, isPlayer.AsBool().value_or(false),
                                                                    isLookup, [weak = std::weak_ptr(listener)] {
                                                                        if (const auto displaced = weak.lock())
                                                                            displaced->Displace();
                                                                    });
                         try {
                             ChargeMatch(code, false);
                         } catch (const CloudError&) {
                             _rooms.UnlistenElsewhere(code, listener->inRooms);
                             throw;
                         }
                         Start(listener);
                         return Value();
                     }};
}

void DocumentSession::Start(const std::shared_ptr<Listener>& listener) {
    Unlisten(listener->id);
    _listeners[listener->id] = listener;
    _watchers.Add(listener->path, listener);
    listener->OnChanged();
}

void DocumentSession::Unlisten(std::int64_t id) {
    const auto entry = _listeners.extract(id);
    if (!entry) return;
    _watchers.Remove(entry.mapped()->path, entry.mapped());
    if (const auto code = MatchCodeOf(entry.mapped()->path)) _rooms.UnlistenElsewhere(*code, entry.mapped()->inRooms);
}

Session::Progress DocumentSession::Refresh(const std::shared_ptr<Listener>& listener) {
    // A change may come once more after its listener has gone.
    const auto current = _listeners.find(listener->id);
    if (current == _listeners.end() || current->second != listener) return Progress::Done;
    listener->isStale = false;
    const auto hasMatch = std::make_shared<bool>(true);
    return Await(MatchReadJob(listener->path, hasMatch), [this, listener, hasMatch](const Outcome& outcome) {
        const Value* state = std::get_if<Value>(&outcome);
        // The client listens again when it reconnects, so it misses nothing.
        if (!state) return Close();
        if (listener->isDisplaced) return;
        const std::string json = protocol::ToJson(*state);
        const auto digest = Sha256(json);
        if (std::exchange(listener->sentDigest, digest) != digest) Emit(listener->id, json);
        // A listener at a code where no room is has had its one look, and hears nothing of a room that opens there
        // later: another look is another listen, and is paid for again.
        const auto still = _listeners.find(listener->id);
        if (!*hasMatch && still != _listeners.end() && still->second == listener) Unlisten(listener->id);
    });
}

} // namespace tendrio::server
