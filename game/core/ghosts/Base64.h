#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The common alphabet, padded with "=".
namespace tendrio::game::Base64 {

std::string Encode(std::string_view bytes);
std::optional<std::string> TryDecode(std::string_view text);

} // namespace tendrio::game::Base64
