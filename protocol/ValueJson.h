#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "protocol/Value.h"

/// Values as JSON text, on the wire, in the database and in an operator's files alike.
///
/// A double always has a point or an exponent and an integer never does. What JSON lacks is an object with one marked
/// key: `{"$time": 1700000000000}`, `{"$serverTime": true}` and `{"$double": "nan" | "inf" | "-inf"}`. A map key that
/// itself starts with "$" gets a second one.
namespace tendrio::protocol {

/// The most lists and maps that a text may nest.
constexpr int MaxJsonDepth = 32;

/// One line of JSON. Bytes that are not UTF-8 become U+FFFD, so that every text written can be read again.
/// Throws `InvalidArgument` when the value nests too deeply.
std::string ToJson(const Value& value, int maxDepth = MaxJsonDepth);

/// The same, indented for people.
std::string ToIndentedJson(const Value& value);

/// Throws `InvalidArgument` for malformed or too deeply nested text.
Value FromJson(std::string_view text);

std::ostream& operator<<(std::ostream& stream, const Value& value);

} // namespace tendrio::protocol
