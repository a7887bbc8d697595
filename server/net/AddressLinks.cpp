#include "server/net/AddressLinks.h"

namespace tendrio::server {

std::optional<AddressLinks::Slot> AddressLinks::Admit(const std::string& address) {
    const std::lock_guard lock(_mutex);
    Entry& entry = _entries[address];
    if (entry.connections >= _bounds.connections) {
        if (entry.connections == 0) _entries.erase(address);
        return std::nullopt;
    }
    ++entry.connections;
    return Slot(shared_from_this(), address);
}

void AddressLinks::Leave(const std::string& address) {
    const std::lock_guard lock(_mutex);
    const auto found = _entries.find(address);
    if (found != _entries.end() && --found->second.connections == 0) _entries.erase(found);
}

} // namespace tendrio::server
