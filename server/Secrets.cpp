/*
 * Makes random IDs and secrets as hex text, and hashes secrets with SHA-256.
 */
#include "server/Secrets.h"

#include <vector>

#include <fmt/format.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "server/Vocabulary.h"

namespace tendrio::server {
namespace {

// Hex takes two characters per byte, so IDs have 24 characters and secrets 64.
constexpr int UserIdBytes = 12;
constexpr int SecretBytes = 32;

std::string RandomHex(int byteCount) {
    std::vector<unsigned char> bytes(byteCount);
    // On failure the buffer may still hold its initial zeros, so it must not be used as an ID or a
    // secret.
    if (RAND_bytes(bytes.data(), byteCount) != 1)
        throw CloudError(ErrorCode::Unavailable, "the server has no random source");
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

} // namespace

std::string NewUserId() {
    return RandomHex(UserIdBytes);
}

std::string NewSecret() {
    return RandomHex(SecretBytes);
}

std::string HashOfSecret(std::string_view secret) {
    // Padding to two digits keeps each hash at 64 characters: the byte 10 gives "0a", not "a".
    return fmt::format("{:02x}", fmt::join(Sha256(secret), ""));
}

std::array<unsigned char, 32> Sha256(std::string_view bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    return digest;
}

} // namespace tendrio::server
