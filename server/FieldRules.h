#pragma once

#include <span>
#include <string_view>

#include "server/Vocabulary.h"

/// What the access rules of documents and of rooms share. Whatever other players can read has a table of the fields
/// that it may hold; none of them is required.
namespace tendrio::server {

struct FieldRule {
    std::string_view name;
    bool (*accepts)(const Value&);
};

bool IsFlag(const Value& value);
bool IsInteger(const Value& value);
/// From 0 to the largest score that the game can hold.
bool IsScore(const Value& value);
bool IsFiniteNumber(const Value& value);
bool IsTimestamp(const Value& value);

template <std::size_t MaxBytes>
bool IsText(const Value& value) {
    const auto text = value.AsText();
    return text && text->size() <= MaxBytes;
}

/// A player's name or ID.
inline constexpr auto IsName = IsText<64>;

/// Whether `after` is a map, and each field that it adds to `before` or changes has a rule that accepts it.
bool FieldsConform(const Value& before, const Value& after, std::span<const FieldRule> rules);

/// Throws `PermissionDenied` unless `isAllowed`.
void Require(bool isAllowed, std::string_view rule);

} // namespace tendrio::server
