#pragma once

#include <filesystem>

#include "platform/cloud/Vocabulary.h"

/// What the clients keep on the device. Trouble with a file is logged and never stops the game.
namespace tendrio::cloud {

/// Null when the file is missing. A damaged one is set aside.
Value LoadValue(const std::filesystem::path& file);
/// Durably, and readable only by the owner.
void StoreValue(const std::filesystem::path& file, const Value& value);
void RemoveFile(const std::filesystem::path& file);

} // namespace tendrio::cloud
