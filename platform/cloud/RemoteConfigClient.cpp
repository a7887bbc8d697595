/*
 * Keeps fetched values apart from activated ones in a single value, which is written to the
 * player's file after each change and loaded when the player signs in.
 */
#include "platform/cloud/RemoteConfigClient.h"

#include "platform/async/Waits.h"
#include "platform/cloud/ValueFiles.h"
#include "platform/cloud/link/Connection.h"
#include "protocol/Messages.h"

namespace tendrio::cloud {

Task<> RemoteConfigClient::Fetch(std::chrono::milliseconds maxAge) {
    const Timestamp now = WallClock::Now();
    const auto fetchedAt = _state["fetchedAt"].AsTimestamp();
    // With a `maxAge` of one hour, a fetch at 12:00 serves until just before 13:00. A time in the
    // future, as after the clock was set back, counts as stale. The wait lets the task end in a
    // later frame here too.
    if (fetchedAt && *fetchedAt <= now && *fetchedAt > now - maxAge) co_return co_await NextFrame();

    const Value values = co_await _connection.Request(protocol::op::FetchConfig, {});
    _state.Field("fetched") = values;
    _state.Field("fetchedAt") = now;
    StoreValue(_file, _state);
}

Task<bool> RemoteConfigClient::Activate() {
    co_await NextFrame();
    if (_state["activated"].Fields() == _state["fetched"].Fields()) co_return false;
    _state.Field("activated") = _state["fetched"];
    StoreValue(_file, _state);
    co_return true;
}

std::map<std::string, std::string> RemoteConfigClient::Values() const {
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : _state["activated"].Fields()) values[key] = value.AsText().value_or("");
    return values;
}

void RemoteConfigClient::UsePlayer(const std::filesystem::path& folder, const std::optional<User>& user) {
    _file = user ? folder / user->uid / "remote-config.json" : std::filesystem::path();
    _state = user ? LoadValue(_file) : Value();
}

} // namespace tendrio::cloud
