#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/cloud/Listener.h"

namespace tendrio::cloud {

/// Tells of the children of one node, each with its key and its whole value. Those that are there already are added
/// first, in key order; after an outage it tells what has changed meanwhile. It hears the player's own writes too.
class ChildListener final : public Listener {
public:
    ChildListener(Connection& connection, std::string path) : Listener(connection, std::move(path)) {}

    Event<const std::string&, const Value&> Added;
    Event<const std::string&, const Value&> Changed;
    /// With the last value that the child had.
    Event<const std::string&, const Value&> Removed;

private:
    void Hear(const Value& event) override;
    void HearChild(const std::string& key, const Value& value);

    Map _children;
};

/// The rooms' tree, such as "matches/ABCD/seats". A node that holds nothing is null, and writing null removes one.
/// Calls apply in the order in which they are made; without a connection they fail.
class RoomClient : public Tracked {
public:
    /// The node's new value, given its present one; none to leave it alone.
    using TransactionBody = std::function<std::optional<Value>(const Value& current)>;

    explicit RoomClient(Connection& connection);

    /// The connection to the server has ended, once for each loss. What others wrote meanwhile is heard once it is
    /// back.
    Event<> ConnectionLost;
    /// The server has taken a new connection, ahead of what the listeners hear on it.
    Event<> ConnectionEstablished;

    Task<Value> Get(std::string path);
    Task<> Set(std::string path, Value value);
    /// Replaces the named children and keeps the others.
    Task<> Update(std::string path, Map children);
    Task<> Remove(std::string path);
    /// Tells whether it wrote. The body runs again when the node changed before its result could be written.
    Task<bool> RunTransaction(std::string path, TransactionBody body);

    [[nodiscard]] std::unique_ptr<ChildListener> ListenToChildren(std::string path);

    /// Has the server make a write when this device's connection ends, however it does. It stays armed, on later
    /// connections too, until it is cancelled.
    Task<> OnDisconnectUpdate(std::string path, Map children);
    Task<> OnDisconnectRemove(std::string path);
    /// Cancels those at this node and below it.
    Task<> CancelOnDisconnect(std::string path);

private:
    struct Armed {
        std::string path;
        Map request;
        Task<> arming;
    };

    Task<> Arm(std::string path, Map request);
    void ArmAgain();

    Connection& _connection;
    std::vector<Armed> _armed;
};

} // namespace tendrio::cloud
