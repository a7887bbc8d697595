#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tendrio::server {

/// Public, but not to be guessed ahead of time.
std::string NewUserId();
/// The credential: 256 random bits, which is why a plain hash is enough to store it.
std::string NewSecret();
std::string HashOfSecret(std::string_view secret);

std::array<unsigned char, 32> Sha256(std::string_view bytes);

} // namespace tendrio::server
