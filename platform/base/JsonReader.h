#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tendrio {

/// Names the file, the field and what was expected.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A strict view of one value in a hand-written JSON file. Whatever is wrong throws a ContentError.
class JsonReader {
public:
    static JsonReader FromFile(const std::filesystem::path& path);
    static JsonReader FromText(std::string_view text, std::string sourceName);

    /// For bool, int, std::int64_t, float, double and std::string.
    template <class T>
    T As() const;
    std::vector<JsonReader> Items() const;
    std::vector<std::string> Keys() const;

    std::optional<JsonReader> Find(std::string_view key);
    JsonReader Require(std::string_view key);
    /// Leaves `value` as it is when the field is left out.
    template <class T>
    void Read(std::string_view key, T& value) {
        if (const auto field = Find(key)) value = field->template As<T>();
    }
    /// Refuses a field that no Find, Require or Read of this reader asked for.
    void RefuseUnknownFields() const;

    /// Refuses this value: `Refuse("a number above 0")`.
    [[noreturn]] void Refuse(std::string_view expected) const;
    const nlohmann::json& Raw() const { return *_value; }

private:
    JsonReader(std::shared_ptr<const nlohmann::json> value, std::string source, std::string path);
    JsonReader Child(const nlohmann::json& value, std::string path) const;
    std::string PathOf(std::string_view key) const;

    std::shared_ptr<const nlohmann::json> _value;
    std::string _source, _path;
    std::set<std::string, std::less<>> _askedFor;
};

template <>
bool JsonReader::As<bool>() const;
template <>
int JsonReader::As<int>() const;
template <>
std::int64_t JsonReader::As<std::int64_t>() const;
template <>
float JsonReader::As<float>() const;
template <>
double JsonReader::As<double>() const;
template <>
std::string JsonReader::As<std::string>() const;

} // namespace tendrio
