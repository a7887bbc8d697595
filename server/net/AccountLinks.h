#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "protocol/Link.h"

namespace tendrio::server {

/// The connections on which each account is signed in, by channel. Bounding them bounds what one account holds of the
/// server: each connection's waiting output is bounded by its socket, so an account's is at most so many times that.
/// Sessions on any thread join and leave.
class AccountLinks {
public:
    /// The game and the app at once, with room for the links that a flaky network left behind while the server has
    /// not yet found them dead.
    static constexpr int MaxPerAccount = 8;

    /// False, and nothing counted, when the account has its most on that channel already.
    bool Join(const std::string& uid, protocol::Channel channel);
    void Leave(const std::string& uid, protocol::Channel channel);

private:
    std::mutex _mutex;
    std::map<std::pair<std::string, protocol::Channel>, int> _counts;
};

} // namespace tendrio::server
