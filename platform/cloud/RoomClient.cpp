/*
 * Reads, writes and watches the rooms' tree over one connection. A child listener compares what it
 * hears with the children it knows and raises an event only for a difference. Writes for the time
 * of disconnection are sent to the server and also remembered here, since they are sent again
 * whenever the connection opens.
 */
#include "platform/cloud/RoomClient.h"

#include "platform/cloud/link/Connection.h"
#include "protocol/Messages.h"
#include "protocol/Path.h"

namespace tendrio::cloud {
namespace {

namespace op = protocol::op;

constexpr int TransactionAttempts = 5;

Map SetRequest(const std::string& path, Value value) {
    Map request{{"path", path}};
    request["value"] = std::move(value);
    return request;
}

Map UpdateRequest(const std::string& path, Map children) {
    Map request = SetRequest(path, std::move(children));
    request["isUpdate"] = true;
    return request;
}

} // namespace

void ChildListener::Hear(const Value& event) {
    // An event with a key is about one child; one without brings all children at once.
    if (const auto key = event["key"].AsText()) return HearChild(*key, event["value"]);

    Map children = event["all"].Fields();
    // Known children that are missing from the full state get a null, which reads as removed. With
    // a=1 and b=2 known, the state b=3, c=4 raises removed a, changed b and added c.
    for (const auto& [key, known] : _children) children.try_emplace(key);
    // A handler may destroy this listener in mid-loop. The loop runs over a local map, and the
    // life sign stops further calls.
    const LifeSign isAlive = Life();
    for (const auto& [key, value] : children) {
        if (isAlive) HearChild(key, value);
    }
}

void ChildListener::HearChild(const std::string& key, const Value& value) {
    const auto known = _children.find(key);
    if (value.IsNull()) {
        // The child leaves the map before the handlers run, and its last value lives on until they
        // are done.
        if (known != _children.end()) Removed.Raise(key, _children.extract(known).mapped());
    } else if (known == _children.end()) {
        _children[key] = value;
        Added.Raise(key, value);
    } else if (known->second != value) {
        known->second = value;
        Changed.Raise(key, value);
    }
}

RoomClient::RoomClient(Connection& connection) : _connection(connection) {
    connection.Opened.Subscribe(*this, &RoomClient::ArmAgain);
    connection.Lost.Subscribe(*this, [this] { ConnectionLost.Raise(); });
    connection.Established.Subscribe(*this, [this] { ConnectionEstablished.Raise(); });
}

Task<Value> RoomClient::Get(std::string path) {
    return _connection.Request(op::Get, {{"path", std::move(path)}});
}

Task<> RoomClient::Set(std::string path, Value value) {
    return _connection.Command(op::Write, SetRequest(path, std::move(value)));
}

Task<> RoomClient::Update(std::string path, Map children) {
    return _connection.Command(op::Write, UpdateRequest(path, std::move(children)));
}

Task<> RoomClient::Remove(std::string path) {
    return Set(std::move(path), nullptr);
}

Task<bool> RoomClient::RunTransaction(std::string path, TransactionBody body) {
    for (int attempt = 1;; ++attempt) {
        const Value current = co_await Get(path);
        std::optional<Value> next = body(current);
        if (!next) co_return false;
        Map request = SetRequest(path, std::move(*next));
        // The server is to write only if the node still holds what the body was given.
        request["expected"] = current;
        try {
            co_await _connection.Command(op::Write, std::move(request));
            co_return true;
        } catch (const CloudError& error) {
            // A conflict leads back to a new read and a new run of the body; the fifth one is
            // thrown, as is any other error at once.
            if (error.Code() != ErrorCode::Aborted || attempt == TransactionAttempts) throw;
        }
    }
}

std::unique_ptr<ChildListener> RoomClient::ListenToChildren(std::string path) {
    return std::make_unique<ChildListener>(_connection, std::move(path));
}

Task<> RoomClient::OnDisconnectUpdate(std::string path, Map children) {
    return Arm(path, UpdateRequest(path, std::move(children)));
}

Task<> RoomClient::OnDisconnectRemove(std::string path) {
    return Arm(path, SetRequest(path, nullptr));
}

Task<> RoomClient::CancelOnDisconnect(std::string path) {
    // Forgotten before the server is told, so that a connection opening meanwhile does not arm
    // them again.
    std::erase_if(_armed, [&](const Armed& armed) { return protocol::IsWithin(armed.path, path); });
    return _connection.Command(op::CancelOnDisconnect, {{"path", std::move(path)}});
}

Task<> RoomClient::Arm(std::string path, Map request) {
    const Task<> arming = _connection.Command(op::OnDisconnect, request);
    _armed.push_back({std::move(path), std::move(request), arming});
    return arming;
}

void RoomClient::ArmAgain() {
    for (const Armed& armed : _armed) {
        // Skips a request whose first command has not ended yet; the others are repeated on the
        // new connection.
        if (armed.arming.IsDone()) _connection.Notify(op::OnDisconnect, armed.request);
    }
}

} // namespace tendrio::cloud
