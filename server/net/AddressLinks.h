#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "protocol/socket/SharedOutput.h"

namespace tendrio::server {

/// What the connections of each client address hold of the server: how many there are, of the address and of each
/// network that it belongs to, and the output that waits for them all, in the server and in the system's send buffers.
/// Bounding them by address keeps one address, or one IPv6 network of many addresses, from taking the connections or
/// the memory that others need. Listener threads admit, and connections leave on any thread.
class AddressLinks : public std::enable_shared_from_this<AddressLinks> {
public:
    struct Bounds {
        /// Of one address; each of its networks holds this many times its scale.
        std::size_t connections;
        std::size_t waitingBytes;
    };

    /// One connection's place, given back when it is destroyed.
    class Slot {
    public:
        Slot(std::shared_ptr<AddressLinks> links, std::string address, std::shared_ptr<protocol::SharedOutput> output)
            : _links(std::move(links)), _address(std::move(address)), _output(std::move(output)) {}
        Slot(Slot&&) = default;
        Slot& operator=(Slot&&) = delete;
        ~Slot() {
            if (_links) _links->Leave(_address);
        }

        /// Shared by every connection of the address.
        const std::shared_ptr<protocol::SharedOutput>& Output() const { return _output; }

    private:
        std::shared_ptr<AddressLinks> _links;
        std::string _address;
        std::shared_ptr<protocol::SharedOutput> _output;
    };

    static std::shared_ptr<AddressLinks> Make(Bounds bounds) {
        return std::shared_ptr<AddressLinks>(new AddressLinks(bounds));
    }

    /// None, and nothing counted, when the address or one of its networks has its most connections already. `address`
    /// is an `AddressKey`.
    std::optional<Slot> Admit(const std::string& address);

private:
    struct Entry {
        std::size_t connections = 0;
        std::shared_ptr<protocol::SharedOutput> output;
    };

    explicit AddressLinks(Bounds bounds) : _bounds(bounds) {}

    void Leave(const std::string& address);

    const Bounds _bounds;
    std::mutex _mutex;
    std::map<std::string, Entry, std::less<>> _entries;
    /// Of each address and network that has any, by `NetworksOf`'s keys.
    std::map<std::string, std::size_t, std::less<>> _connections;
};

} // namespace tendrio::server
