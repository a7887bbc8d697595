/*
 * Counts a connection for its address's networks, all or none, and uncounts it when its `Slot`
 * goes.
 */
#include "server/net/AddressLinks.h"

#include <algorithm>

#include "server/Allowances.h"

namespace tendrio::server {

std::optional<AddressLinks::Slot> AddressLinks::Admit(const std::string& address) {
    const std::vector<Network> networks = NetworksOf(address);
    const std::lock_guard lock(_mutex);
    // All are checked before one is counted, under the same lock, so a refusal has nothing to
    // undo.
    const bool isFull = std::ranges::any_of(networks, [&](const Network& network) {
        const auto found = _connections.find(network.key);
        return found != _connections.end() && found->second >= _bounds.connections * network.scale;
    });
    if (isFull) return std::nullopt;
    for (const Network& network : networks) ++_connections[network.key];
    // Moving the slot out empties this one's pointer, so its destructor does not call `Leave`,
    // which would lock the held mutex again.
    return Slot(shared_from_this(), address);
}

void AddressLinks::Leave(const std::string& address) {
    const std::vector<Network> networks = NetworksOf(address);
    const std::lock_guard lock(_mutex);
    for (const Network& network : networks) {
        const auto counted = _connections.find(network.key);
        if (counted != _connections.end() && --counted->second == 0) _connections.erase(counted);
    }
}

} // namespace tendrio::server
