#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/Vocabulary.h"

/// Which names a player's records may show to others. A name belongs to whoever holds its lock,
/// `usernames/{key}` with their `uid`, where the key is the name in lower case. A record that others read shows
/// only a name that its writer holds; a name that it may not show gives way to the name of the writer's profile
/// when the writer holds that one, or to none, so that readers show their fallback. A write is never refused for
/// its name: the game writes a name that only the device knows when every name that it tried was taken, and its
/// scores and seats must still count.
///
/// Documents apply this to weekly rows, ghosts, matches and match players; rooms to a room's host and its seats.
namespace tendrio::server {

/// A document as the work in hand leaves it; null when absent.
using DocumentReader = std::function<Value(const std::string& path)>;

/// Whether this is the key of a name that the profile rules allow.
bool IsNameKey(std::string_view key);
std::string NameLockOf(std::string_view name);
bool HoldsName(const DocumentReader& read, const std::string& uid, std::string_view name);

/// What a record of `uid` shows in place of `name`.
std::optional<std::string> ShownName(const DocumentReader& read, const std::string& uid, std::string_view name);

/// The fields of a record that carry a name: the name itself and, where the boards search by it, its lower case.
struct NameFields {
    std::string_view name;
    std::string_view lower = {};
};

/// `record` as it is to be shown: unchanged when it carries no name or a shown one.
Value WithShownName(const DocumentReader& read, const std::string& uid, Value record, NameFields fields);

} // namespace tendrio::server
