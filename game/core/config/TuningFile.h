#pragma once

#include <filesystem>

#include "game/core/config/GameConfig.h"
#include "platform/base/JsonReader.h"

// A tuning file is a GameConfig in JSON, with the same names: `{"starMode": {"seconds": 3.5}}`. A field that it leaves
// out has its default. Enumerations are written by name, colours as "#rrggbb" or "#rrggbbaa", clips as resource paths.
//
// An unknown field, a wrong type and a value that would hang or crash the game throw a ContentError, which names the
// file and the field.

namespace tendrio::game {

GameConfig LoadTuning(const std::filesystem::path& file);
GameConfig ReadTuning(const JsonReader& json);

/// The tuning that the game plays with unless it is given another.
std::filesystem::path StandardTuningPath();

} // namespace tendrio::game
