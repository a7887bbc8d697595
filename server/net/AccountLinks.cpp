/*
 * Counts each account's connections by channel under one mutex; each successful `Join` needs one
 * `Leave`.
 */
#include "server/net/AccountLinks.h"

namespace tendrio::server {

bool AccountLinks::Join(const std::string& uid, protocol::Channel channel) {
    const std::lock_guard lock(_mutex);
    // A new entry starts at 0, below the bound, so a refusal leaves no empty entry.
    int& count = _counts[{uid, channel}];
    if (count >= MaxPerAccount) return false;
    ++count;
    return true;
}

void AccountLinks::Leave(const std::string& uid, protocol::Channel channel) {
    const std::lock_guard lock(_mutex);
    const auto found = _counts.find({uid, channel});
    if (found != _counts.end() && --found->second == 0) _counts.erase(found);
}

} // namespace tendrio::server
