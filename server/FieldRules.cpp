/*
 * Checks single values and whole field maps against access rules. The small predicates serve as
 * entries in rule tables, which FieldsConform applies to a write.
 */
#include "server/FieldRules.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tendrio::server {

bool IsFlag(const Value& value) {
    return value.AsBool().has_value();
}

bool IsInteger(const Value& value) {
    return value.AsInteger().has_value();
}

bool IsScore(const Value& value) {
    const auto number = value.AsInteger();
    // The upper end is 2,147,483,647, the largest 32-bit signed integer.
    return number && *number >= 0 && std::in_range<std::int32_t>(*number);
}

bool IsFiniteNumber(const Value& value) {
    const auto number = value.AsNumber();
    return number && std::isfinite(*number);
}

bool IsTimestamp(const Value& value) {
    return value.AsTimestamp().has_value();
}

bool FieldsConform(const Value& before, const Value& after, std::span<const FieldRule> rules) {
    const auto conforms = [&](const Map::value_type& field) {
        const auto& [name, value] = field;
        const auto rule = std::ranges::find(rules, name, &FieldRule::name);
        // A field left unchanged passes even without a rule, so older data does not block a write
        // to other fields. Removed fields are not looked at.
        return (rule != rules.end() && rule->accepts(value)) || (before.Has(name) && before[name] == value);
    };
    return after.AsMap() && std::ranges::all_of(after.Fields(), conforms);
}

void Require(bool isAllowed, std::string_view rule) {
    if (!isAllowed) throw CloudError(ErrorCode::PermissionDenied, rule);
}

} // namespace tendrio::server
