/*
 * Gives typed access to a variant. Reads go through `get_if` and answer a wrong type with nothing,
 * an empty container or null, so lookups can be chained without checks; `Field` and
 * `ResolveServerTimestamps` change the value in place.
 */
#include "protocol/Value.h"

namespace tendrio::protocol {
namespace {

template <class T>
std::optional<T> CopyOf(const T* held) {
    return held ? std::optional<T>(*held) : std::nullopt;
}

} // namespace

Value::Value(List items) : _data(std::move(items)) {}

Value::Value(Map fields) : _data(std::move(fields)) {}

std::optional<bool> Value::AsBool() const {
    return CopyOf(std::get_if<bool>(&_data));
}

std::optional<std::int64_t> Value::AsInteger() const {
    return CopyOf(std::get_if<std::int64_t>(&_data));
}

std::optional<double> Value::AsDouble() const {
    return CopyOf(std::get_if<double>(&_data));
}

std::optional<double> Value::AsNumber() const {
    // Integers beyond 2^53 may be rounded here.
    if (const auto integer = AsInteger()) return static_cast<double>(*integer);
    return AsDouble();
}

std::optional<std::string> Value::AsText() const {
    return CopyOf(std::get_if<std::string>(&_data));
}

std::optional<Timestamp> Value::AsTimestamp() const {
    return CopyOf(std::get_if<Timestamp>(&_data));
}

const List& Value::Items() const {
    // Static, so that the returned reference outlives the call; the same goes for the empty map
    // and the null below.
    static const List none;
    return AsList() ? *AsList() : none;
}

const Map& Value::Fields() const {
    static const Map none;
    return AsMap() ? *AsMap() : none;
}

const Value& Value::operator[](std::string_view key) const {
    static const Value null;
    const Map& fields = Fields();
    const auto found = fields.find(key);
    return found == fields.end() ? null : found->second;
}

Value& Value::Field(std::string_view key) {
    // Whatever was held before is lost here, including a text or a list.
    if (!AsMap()) _data = Map{};
    return (*AsMap())[std::string(key)];
}

void Value::ResolveServerTimestamps(const Value& now) {
    // A value put in here is not searched again; `now` is a timestamp or an integer, depending on
    // where the write goes.
    if (IsServerTimestamp()) {
        *this = now;
    } else if (List* items = AsList()) {
        for (Value& item : *items) item.ResolveServerTimestamps(now);
    } else if (Map* fields = AsMap()) {
        for (auto& [key, field] : *fields) field.ResolveServerTimestamps(now);
    }
}

bool Value::operator==(const Value& other) const {
    // The held types must match too, so the integer 1 does not equal the double 1.0.
    return _data == other._data;
}

} // namespace tendrio::protocol
