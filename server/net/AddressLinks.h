#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace tendrio::server {

/// How many connections each client address holds of the server, and each network that it belongs to. Bounding them
/// keeps one address, or one IPv6 network of many addresses, from taking the connections that others need. Listener
/// threads admit, and connections leave on any thread.
class AddressLinks : public std::enable_shared_from_this<AddressLinks> {
public:
    struct Bounds {
        /// Of one address; each of its networks holds this many times its scale.
        std::size_t connections;
    };

    /// One connection's place, given back when it is destroyed.
    class Slot {
    public:
        Slot(std::shared_ptr<AddressLinks> links, std::string address)
            : _links(std::move(links)), _address(std::move(address)) {}
        Slot(Slot&&) = default;
        Slot& operator=(Slot&&) = delete;
        ~Slot() {
            if (_links) _links->Leave(_address);
        }

    private:
        std::shared_ptr<AddressLinks> _links;
        std::string _address;
    };

    static std::shared_ptr<AddressLinks> Make(Bounds bounds) {
        return std::shared_ptr<AddressLinks>(new AddressLinks(bounds));
    }

    /// None, and nothing counted, when the address or one of its networks has its most connections already. `address`
    /// is an `AddressKey`.
    std::optional<Slot> Admit(const std::string& address);

private:
    explicit AddressLinks(Bounds bounds) : _bounds(bounds) {}

    void Leave(const std::string& address);

    const Bounds _bounds;
    std::mutex _mutex;
    /// Of each address and network that has any, by `NetworksOf`'s keys.
    std::map<std::string, std::size_t, std::less<>> _connections;
};

} // namespace tendrio::server
