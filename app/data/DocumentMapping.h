#pragma once

#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/base/TypeName.h"
#include "platform/cloud/Vocabulary.h"
#include "protocol/ValueJson.h"

/// The app's records as cloud values and as JSON. A record lists its fields once, for both directions:
///
///     struct Progress {
///         int Level = 0;
///         static void MapFields(auto& self, auto field) { field("Level", self.Level); }
///     };
///
/// A field may be a flag, number, text, time, enumeration (by its number), optional, vector, map by text, another
/// record, or a type with a `DocumentConverter`. Reading leaves a missing or null field at its default, passes over
/// unknown ones, and throws `MappingError` for a value that does not fit.
namespace tendrio::app {

class MappingError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// Specialise it with `static T Read(const cloud::Value&)` and `static cloud::Value Write(const T&)`.
template <class T>
struct DocumentConverter;

/// A time span, stored as its seconds.
struct TimespanFirestoreConverter {
    static std::chrono::milliseconds Read(const cloud::Value& value);
    static cloud::Value Write(std::chrono::milliseconds span) { return std::chrono::duration<double>(span).count(); }
};
template <>
struct DocumentConverter<std::chrono::milliseconds> : TimespanFirestoreConverter {};

/// "Text", "Integer" and so on, for messages.
std::string_view TypeNameOf(const cloud::Value& value);

template <class T>
T FromValue(const cloud::Value& value);

namespace detail {

template <class T>
concept Converted = requires(const cloud::Value& value) { DocumentConverter<T>::Read(value); };
template <class T>
concept Optional = std::same_as<T, std::optional<typename T::value_type>>;
template <class T>
concept Sequence = std::same_as<T, std::vector<typename T::value_type>>;
template <class T>
concept Dictionary = requires { typename T::mapped_type; };
template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::same_as<T, std::string> || std::same_as<T, cloud::Timestamp>;

[[noreturn]] void RefuseValue(const cloud::Value& value, std::string_view wanted);

template <Scalar T>
std::optional<T> ReadScalar(const cloud::Value& value) {
    if constexpr (std::same_as<T, bool>) {
        return value.AsBool();
    } else if constexpr (std::integral<T>) {
        const auto number = value.AsInteger();
        return number && std::in_range<T>(*number) ? std::optional(static_cast<T>(*number)) : std::nullopt;
    } else if constexpr (std::floating_point<T>) {
        const auto number = value.AsNumber();
        const bool fits = number && std::abs(*number) <= std::numeric_limits<T>::max();
        return fits ? std::optional(static_cast<T>(*number)) : std::nullopt;
    } else if constexpr (std::same_as<T, std::string>) {
        return value.AsText();
    } else {
        return value.AsTimestamp();
    }
}

template <class T>
T ReadField(std::string_view name, const cloud::Value& value) {
    try {
        return FromValue<T>(value);
    } catch (const MappingError& error) {
        throw MappingError(std::string(name) + ": " + error.what());
    }
}

} // namespace detail

template <class T>
T FromValue(const cloud::Value& value) {
    if constexpr (detail::Converted<T>) {
        return DocumentConverter<T>::Read(value);
    } else if constexpr (detail::Scalar<T>) {
        if (auto scalar = detail::ReadScalar<T>(value)) return std::move(*scalar);
        detail::RefuseValue(value, std::same_as<T, std::string> ? "Text" : TypeName<T>());
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(FromValue<std::underlying_type_t<T>>(value));
    } else if constexpr (detail::Optional<T>) {
        return value.IsNull() ? T() : T(FromValue<typename T::value_type>(value));
    } else if constexpr (detail::Sequence<T>) {
        if (!value.AsList()) detail::RefuseValue(value, "List");
        T items;
        for (const cloud::Value& item : value.Items()) items.push_back(FromValue<typename T::value_type>(item));
        return items;
    } else {
        if (!value.AsMap()) detail::RefuseValue(value, "Map");
        T result{};
        if constexpr (detail::Dictionary<T>) {
            for (const auto& [key, item] : value.Fields())
                result.emplace(key, detail::ReadField<typename T::mapped_type>(key, item));
        } else {
            T::MapFields(result, [&]<class Field>(std::string_view name, Field& field) {
                if (!value[name].IsNull()) field = detail::ReadField<Field>(name, value[name]);
            });
        }
        return result;
    }
}

template <class T>
cloud::Value ToValue(const T& source) {
    if constexpr (detail::Converted<T>) {
        return DocumentConverter<T>::Write(source);
    } else if constexpr (detail::Scalar<T>) {
        return source;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::int64_t>(source);
    } else if constexpr (detail::Optional<T>) {
        return source ? ToValue(*source) : cloud::Value();
    } else if constexpr (detail::Sequence<T>) {
        cloud::List items;
        for (const auto& item : source) items.push_back(ToValue(item));
        return items;
    } else {
        cloud::Map fields;
        const auto add = [&](std::string_view name, const auto& field) { fields.emplace(name, ToValue(field)); };
        if constexpr (detail::Dictionary<T>) {
            for (const auto& [key, item] : source) add(key, item);
        } else {
            T::MapFields(source, add);
        }
        return fields;
    }
}

/// A record as the fields of a document.
template <class T>
cloud::Map ToFields(const T& record) {
    return ToValue(record).Fields();
}

/// The app's one JSON form: of device preferences, notification payloads and remote values.
template <class T>
std::string ToJsonText(const T& source) {
    return protocol::ToJson(ToValue(source));
}

/// Malformed text is a `MappingError` too.
cloud::Value ParseJson(std::string_view text);

template <class T>
T FromJsonText(std::string_view text) {
    return FromValue<T>(ParseJson(text));
}

} // namespace tendrio::app
