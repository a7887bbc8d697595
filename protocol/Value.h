#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/WallClock.h"

namespace tendrio::protocol {

class Value;
using List = std::vector<Value>;
using Map = std::map<std::string, Value, std::less<>>;

using Timestamp = UtcTime;

/// Stands in a write for the server's clock. It becomes a `Timestamp` in a document and an integer of milliseconds
/// since 1970 in a room.
struct ServerTimestamp {
    bool operator==(const ServerTimestamp&) const = default;
};

/// Whatever the cloud stores or sends. Integers are 64-bit and stay distinct from doubles.
///
/// Reading never throws, since values come from other players: a missing key gives null, and a value of another type
/// gives no answer.
///
///     Value row = Map{{"displayName", name}, {"endless", score}, {"updatedAt", ServerTimestamp{}}};
///     std::int64_t best = row["endless"].AsInteger().value_or(0);
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    template <std::same_as<bool> Bool>
    Value(Bool flag) : _data(flag) {}
    template <std::integral Integer>
        requires(!std::same_as<Integer, bool>)
    Value(Integer number) : _data(static_cast<std::int64_t>(number)) {}
    template <std::floating_point Real>
    Value(Real number) : _data(static_cast<double>(number)) {}
    Value(const char* text) : _data(std::string(text)) {}
    Value(std::string_view text) : _data(std::string(text)) {}
    Value(std::string text) : _data(std::move(text)) {}
    Value(Timestamp time) : _data(time) {}
    Value(ServerTimestamp stamp) : _data(stamp) {}
    Value(List items);
    Value(Map fields);

    bool IsNull() const { return std::holds_alternative<std::monostate>(_data); }
    bool IsServerTimestamp() const { return std::holds_alternative<ServerTimestamp>(_data); }

    std::optional<bool> AsBool() const;
    std::optional<std::int64_t> AsInteger() const;
    std::optional<double> AsDouble() const;
    /// A double or an integer.
    std::optional<double> AsNumber() const;
    std::optional<std::string> AsText() const;
    std::optional<Timestamp> AsTimestamp() const;

    const List* AsList() const { return std::get_if<List>(&_data); }
    List* AsList() { return std::get_if<List>(&_data); }
    const Map* AsMap() const { return std::get_if<Map>(&_data); }
    Map* AsMap() { return std::get_if<Map>(&_data); }

    /// The list's items; none when this is no list.
    const List& Items() const;
    /// The map's fields in key order; none when this is no map.
    const Map& Fields() const;
    bool Has(std::string_view key) const { return Fields().contains(key); }
    const Value& operator[](std::string_view key) const;

    /// The field under `key` for writing. It is added when missing, and anything but a map becomes an empty map first.
    Value& Field(std::string_view key);

    /// Replaces every `ServerTimestamp` in here, at any depth, by `now`.
    void ResolveServerTimestamps(const Value& now);

    template <class Visitor>
    decltype(auto) Visit(Visitor&& visitor) const {
        return std::visit(std::forward<Visitor>(visitor), _data);
    }

    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Timestamp, ServerTimestamp, List, Map> _data;
};

} // namespace tendrio::protocol
