/*
 * Converts between bytes and Base64 text by shifting through a bit buffer, in which `bits` counts
 * the low bits not yet consumed. Older bits may stay above them, as both directions mask or cast
 * them away.
 */
#include "game/core/ghosts/Base64.h"

#include <cstdint>

namespace tendrio::game::Base64 {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int DigitBits = 6;
constexpr std::uint32_t DigitMask = 0x3F;

} // namespace

std::string Encode(std::string_view bytes) {
    std::string text;
    std::uint32_t pending = 0;
    int bits = 0;
    for (const unsigned char byte : bytes) {
        pending = pending << 8 | byte;
        for (bits += 8; bits >= DigitBits; bits -= DigitBits)
            text += Alphabet[pending >> (bits - DigitBits) & DigitMask];
    }
    // Fills the last digit with zero bits: the single byte 0x41 gives 16 and again 16, hence
    // "QQ==".
    if (bits > 0) text += Alphabet[pending << (DigitBits - bits) & DigitMask];
    while (text.size() % 4 != 0) text += '=';
    return text;
}

std::optional<std::string> TryDecode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // A third "=" stays in the text and fails the alphabet lookup below, as does one in the
    // middle.
    for (int padding = 0; padding < 2 && text.ends_with('='); ++padding) text.remove_suffix(1);

    std::string bytes;
    std::uint32_t pending = 0;
    int bits = 0;
    for (const char digit : text) {
        const auto value = Alphabet.find(digit);
        if (value == std::string_view::npos) return std::nullopt;
        pending = pending << DigitBits | static_cast<std::uint32_t>(value);
        bits += DigitBits;
        if (bits < 8) continue;
        bits -= 8;
        bytes += static_cast<char>(pending >> bits);
    }
    return bytes;
}

} // namespace tendrio::game::Base64
