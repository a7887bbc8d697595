#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/JsonReader.h"

namespace tendrio::game {

/// The numbers that a field accepts. Even the widest keep sums and products of tuned values finite.
struct Bounds {
    static constexpr double Widest = 1'000'000;

    double min = -Widest;
    double max = Widest;
};

/// A text into which a player's name is put as "{0}".
struct NamePattern {};

/// Reads one object of a tuning file into a struct, each field by its type. A struct says what its fields are with an
/// overload `ReadFields(SectionReader&, Struct&)`, and an enumeration what its values are called with `NamesOf(Enum)`.
class SectionReader {
public:
    using Choices = std::span<const char* const>;

    /// A field that the file leaves out keeps its value. The rule is Bounds, Choices or a NamePattern.
    template <class T, class... Rule>
    void Field(std::string_view name, T& value, const Rule&... rule) {
        if (const auto json = _object.Find(name)) Read(*json, value, rule...);
    }

    template <class T>
    static void Read(const JsonReader& json, T& value) {
        if constexpr (std::is_enum_v<T>) {
            value = static_cast<T>(Choose(json, NamesOf(value)));
        } else {
            SectionReader reader(json);
            ReadFields(reader, value);
            reader._object.RefuseUnknownFields();
        }
    }

private:
    explicit SectionReader(JsonReader object) : _object(std::move(object)) {}

    static void Read(const JsonReader& json, bool& value);
    static void Read(const JsonReader& json, int& value, Bounds bounds = {});
    static void Read(const JsonReader& json, float& value, Bounds bounds = {});
    static void Read(const JsonReader& json, std::string& value);
    static void Read(const JsonReader& json, std::string& value, Choices choices);
    static void Read(const JsonReader& json, std::string& value, NamePattern);
    static void Read(const JsonReader& json, Color& value);

    template <class T>
    static void Read(const JsonReader& json, std::optional<T>& value) {
        Read(json, value.emplace(T{}));
    }

    template <class T>
    static void Read(const JsonReader& json, std::vector<T>& values) {
        values.clear();
        for (const JsonReader& item : json.Items()) {
            T value{};
            Read(item, value);
            values.push_back(std::move(value));
        }
    }

    template <class T, std::size_t Size>
    static void Read(const JsonReader& json, std::array<T, Size>& values) {
        const std::vector<JsonReader> items = json.Items();
        if (items.size() != Size) json.Refuse("a list of " + std::to_string(Size));
        for (std::size_t index = 0; index < Size; ++index) Read(items[index], values[index]);
    }

    static std::size_t Choose(const JsonReader& json, Choices choices);

    JsonReader _object;
};

} // namespace tendrio::game
