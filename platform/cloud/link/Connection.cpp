#include "platform/cloud/link/Connection.h"

#include <algorithm>

#include "platform/async/Waits.h"
#include "protocol/Messages.h"
#include "protocol/Timeouts.h"
#include "protocol/ValueJson.h"

namespace tendrio::cloud {
namespace {

/// From when a request has gone out, or the last bytes of an answer came; a long one goes out no slower than the server
/// takes, and an answer that is arriving at that pace keeps its time.
constexpr double TimeoutSeconds = 10;
constexpr double LeastBytesPerSecond = 1024 / std::chrono::duration<double>(protocol::Timeouts::PerArrivingKiB).count();
/// Keeps a room's ten samples a second from being ten attempts to connect.
constexpr double LeastSecondsBetweenLinks = 0.2;
constexpr float LongestFrameSeconds = 1;

void FailLater(CompletionSource<Value> answer, std::exception_ptr error) {
    Scheduler::Post([answer, error] { answer.TrySetException(error); });
}

} // namespace

/// Carries what a link receives, on whatever thread, over to the main thread.
class Connection::Inbox final : public protocol::Link {
public:
    explicit Inbox(Connection& connection) : _connection(connection), _linkNumber(connection._linkNumber) {}

    void Send(std::string message) override {
        try {
            Deliver([value = protocol::FromJson(message)](Connection& connection) { connection.Receive(value); });
        } catch (const CloudError&) {
            Close();
        }
    }

    void Close() override {
        Deliver(
            [](Connection& connection) { connection.Drop({ErrorCode::Unavailable, "no connection to the server"}); });
    }

    void Arriving(std::size_t bytes) override {
        Deliver([bytes](Connection& connection) { connection.HearProgress(bytes); });
    }

private:
    void Deliver(auto action) {
        Scheduler::Post([connection = _connection, linkNumber = _linkNumber, action = std::move(action)] {
            if (connection && connection->_linkNumber == linkNumber) action(*connection);
        });
    }

    const Handle<Connection> _connection;
    const int _linkNumber;
};

Connection::Connection(protocol::Endpoint& server, protocol::Channel channel, Caller caller)
    : _server(server), _channel(channel), _caller(caller) {}

Connection::~Connection() {
    if (_link) _link->Close();
    for (const Pending& request : _pending) FailLater(request.answer, std::make_exception_ptr(OperationCancelled()));
}

void Connection::SetSecret(std::optional<std::string> secret) {
    if (_link) Drop({ErrorCode::Unauthenticated, "the account has changed"});
    _secret = std::move(secret);
    _requestsMayOpenAt = _listenersMayOpenAt = _clock;
    EnsureSupervised();
}

Task<Value> Connection::Request(std::string_view operation, Map arguments) {
    const CompletionSource<Value> answer;
    // What would make the server end the connection is refused here, or a save of it would be sent for ever.
    std::string message;
    try {
        message = protocol::EncodeRequest(++_lastId, operation, std::move(arguments));
        if (message.size() > protocol::MaxRequestBytes(_channel))
            throw CloudError(ErrorCode::InvalidArgument, "the request is too large");
    } catch (const CloudError&) {
        FailLater(answer, std::current_exception());
        return answer.GetTask();
    }

    if (_link) {
        _pending.push_back({_lastId, {}, answer, DueAfterSending(message.size())});
        _link->Send(std::move(message));
    } else {
        // The link that it opens sets the deadline again.
        _pending.push_back({_lastId, std::move(message), answer, _clock + TimeoutSeconds});
        OpenIfDue();
    }
    EnsureSupervised();
    return answer.GetTask();
}

Task<> Connection::Command(std::string_view operation, Map arguments) {
    return WithoutResult(Request(operation, std::move(arguments)));
}

void Connection::Notify(std::string_view operation, Map arguments) {
    if (_link) _link->Send(protocol::EncodeRequest(++_lastId, operation, std::move(arguments)));
}

std::int64_t Connection::AddListener(Listener& listener) {
    const std::int64_t id = ++_lastId;
    _listeners[id] = &listener;
    if (_link) SendListen(id, listener);
    EnsureSupervised();
    return id;
}

void Connection::RemoveListener(std::int64_t id) {
    if (_listeners.erase(id) > 0) Notify(protocol::op::Unlisten, {{"listener", id}});
}

bool Connection::HasWork() const {
    return !_pending.empty() || (!_link && !_listeners.empty() && MayOpen());
}

void Connection::EnsureSupervised() {
    if (_supervision.IsDone() && HasWork()) _supervision = Supervise();
}

Task<> Connection::Supervise() {
    while (HasWork()) {
        co_await NextFrame();
        _clock += std::min(Time::UnscaledDeltaTime(), LongestFrameSeconds);
        // An engine that shuts down cancels the calls and drops their answers; a client may outlast it.
        while (!_pending.empty() && _pending.front().answer.IsDone()) _pending.pop_front();
        if (!MayOpen()) {
            Drop({ErrorCode::Unauthenticated, "nobody is signed in"});
        } else if (!_pending.empty() && _clock >= _pending.front().deadline) {
            Drop({ErrorCode::Unavailable, "the server did not answer in time"});
        }
        OpenIfDue();
    }
}

void Connection::OpenIfDue() {
    const bool forRequests = !_pending.empty() && _clock >= _requestsMayOpenAt;
    const bool forListeners = !_listeners.empty() && _clock >= _listenersMayOpenAt;
    if (!_link && MayOpen() && (forRequests || forListeners)) Open();
}

void Connection::Open() {
    _link = _server.Connect(_channel, std::make_shared<Inbox>(*this));
    if (_secret) {
        Notify(protocol::op::SignIn, {{"secret", *_secret}});
        _signInId = _lastId;
    }
    Opened.Raise();
    for (const auto& [id, listener] : _listeners) SendListen(id, *listener);
    _sentBy = _clock;
    for (Pending& request : _pending) {
        request.deadline = DueAfterSending(request.message.size());
        _link->Send(std::move(request.message));
    }
}

double Connection::DueAfterSending(std::size_t bytes) {
    _sentBy = std::max(_sentBy, _clock) + static_cast<double>(bytes) / LeastBytesPerSecond;
    return _sentBy + TimeoutSeconds;
}

// The answers come in order, so those behind the one that arrives wait for it.
void Connection::HearProgress(std::size_t bytes) {
    const double earned = static_cast<double>(bytes) / LeastBytesPerSecond;
    for (Pending& request : _pending)
        request.deadline = std::max(request.deadline, std::min(request.deadline + earned, _clock + TimeoutSeconds));
}

void Connection::Drop(const CloudError& reason) {
    ++_linkNumber;
    // A link that was refused, or never reached the server, is no loss of one that worked.
    const bool wasEstablished = std::exchange(_established, false);
    if (_link) std::exchange(_link, nullptr)->Close();
    _requestsMayOpenAt = _clock + LeastSecondsBetweenLinks;
    _listenersMayOpenAt = _clock + _backoff.NextSeconds();
    for (const Pending& request : std::exchange(_pending, {}))
        FailLater(request.answer, std::make_exception_ptr(reason));
    EnsureSupervised();
    if (wasEstablished) Lost.Raise();
}

void Connection::SendListen(std::int64_t id, const Listener& listener) {
    _link->Send(protocol::EncodeRequest(id, protocol::op::Listen, {{"listener", id}, {"path", listener.Path()}}));
}

// Whoever is told may destroy this connection, so telling comes last.
void Connection::Receive(const Value& message) {
    const std::int64_t id = message[message.Has("listener") ? "listener" : "id"].AsInteger().value_or(-1);
    const std::optional<CloudError> failure = protocol::DecodeFailure(message);
    if (id == _signInId) return FinishSignIn(failure);
    // Without a secret, the server has taken the link once it answers.
    const bool established = !_secret && Establish();
    const LifeSign alive = Life();

    if (const auto found = _listeners.find(id); found != _listeners.end()) {
        Listener& listener = *found->second;
        if (failure) {
            _listeners.erase(found);
            listener.Fail(*failure);
        } else if (message.Has("event")) {
            listener.Hear(message["event"]);
        }
    } else if (const auto request = std::ranges::find(_pending, id, &Pending::id); request != _pending.end()) {
        const CompletionSource<Value> answer = request->answer;
        _pending.erase(request);
        failure ? answer.TrySetException(std::make_exception_ptr(*failure)) : answer.TrySetResult(message["result"]);
    }
    if (established && alive) Established.Raise();
}

void Connection::FinishSignIn(const std::optional<CloudError>& failure) {
    if (!failure) {
        ++_signInCount;
        _backoff.Reset();
        if (Establish()) Established.Raise();
        return;
    }
    Drop(*failure);
    if (failure->Code() == ErrorCode::Unauthenticated) SecretRejected.Raise();
}

} // namespace tendrio::cloud
