#pragma once

#include <string>

#include "platform/base/JsonReader.h"
#include "server/Vocabulary.h"

/// The operator's remote configuration, and the A/B groups that it puts players in. docs/server.md has the format.
namespace tendrio::server {

/// Where it is stored; no rule lets a player read it there.
constexpr std::string_view RemoteConfigPath = "remoteConfig/current";

/// Throws `ContentError`, naming the field that is wrong.
Map ParseRemoteConfig(JsonReader file);

/// Each parameter as the text `{"group": ..., "value": ...}`. A player's place among the groups depends on nothing but
/// the player and the parameter's key.
Map RemoteValuesFor(const Value& config, const std::string& uid);

} // namespace tendrio::server
