/*
 * Reads typed values out of a JSON document and reports a mismatch as a `ContentError` that names
 * the source and the place in it. A reader stands for one value; `Find`, `Require` and `Items`
 * hand out readers for the values inside it, each with a longer path. A reader notes the keys
 * asked of it, and `RefuseUnknownFields` compares them with the keys present, so it belongs after
 * the last `Find` or `Require`.
 */
#include "platform/base/JsonReader.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "platform/base/Files.h"
#include "platform/base/Math.h"

namespace tendrio {

JsonReader::JsonReader(std::shared_ptr<const nlohmann::json> value, std::string source, std::string path)
    : _value(std::move(value)), _source(std::move(source)), _path(std::move(path)) {}

JsonReader JsonReader::FromFile(const std::filesystem::path& path) {
    const auto text = ReadFile(path);
    if (!text) throw ContentError(path.string() + ": cannot be read");
    return FromText(*text, path.string());
}

JsonReader JsonReader::FromText(std::string_view text, std::string sourceName) {
    try {
        return {std::make_shared<nlohmann::json>(nlohmann::json::parse(text)), sourceName, ""};
    } catch (const nlohmann::json::exception& error) {
        const std::string_view reason = error.what();
        // The library's messages open with a bracketed exception name; the text after "] " is what
        // remains.
        throw ContentError(fmt::format("{}: {}", sourceName, reason.substr(reason.find("] ") + 2)));
    }
}

template <>
bool JsonReader::As<bool>() const {
    if (!_value->is_boolean()) Refuse("true or false");
    return _value->get<bool>();
}

template <>
std::int64_t JsonReader::As<std::int64_t>() const {
    // A value such as 9223372036854775808 is kept unsigned and would come out negative as an
    // int64.
    const bool tooLarge = _value->is_number_unsigned() && !CheckedCast<std::int64_t>(_value->get<std::uint64_t>());
    if (!_value->is_number_integer() || tooLarge) Refuse("a whole number");
    return _value->get<std::int64_t>();
}

template <>
int JsonReader::As<int>() const {
    const auto number = CheckedCast<int>(As<std::int64_t>());
    if (!number) Refuse("a whole number of at most 32 bits");
    return *number;
}

template <>
double JsonReader::As<double>() const {
    if (!_value->is_number()) Refuse("a number");
    return _value->get<double>();
}

template <>
float JsonReader::As<float>() const {
    const double number = As<double>();
    // Checked as a double, since casting a value out of range to float is undefined.
    if (std::abs(number) > std::numeric_limits<float>::max()) Refuse("a number within a float's range");
    return static_cast<float>(number);
}

template <>
std::string JsonReader::As<std::string>() const {
    if (!_value->is_string()) Refuse("a text");
    return _value->get<std::string>();
}

std::vector<JsonReader> JsonReader::Items() const {
    if (!_value->is_array()) Refuse("a list");
    std::vector<JsonReader> items;
    // The size before the push is the item's own index: the first is `[0]`.
    for (const auto& item : *_value) items.push_back(Child(item, fmt::format("{}[{}]", _path, items.size())));
    return items;
}

std::vector<std::string> JsonReader::Keys() const {
    if (!_value->is_object()) Refuse("an object");
    std::vector<std::string> keys;
    for (const auto& field : _value->items()) keys.push_back(field.key());
    return keys;
}

std::optional<JsonReader> JsonReader::Find(std::string_view key) {
    if (!_value->is_object()) Refuse("an object");
    // Noted before the look-up, whatever the caller then does with the value; a field whose value
    // is null is still found.
    _askedFor.emplace(key);
    const auto field = _value->find(key);
    if (field == _value->end()) return std::nullopt;
    return Child(*field, PathOf(key));
}

JsonReader JsonReader::Require(std::string_view key) {
    if (auto field = Find(key)) return *std::move(field);
    throw ContentError(fmt::format("{}: {}: this field is missing", _source, PathOf(key)));
}

void JsonReader::RefuseUnknownFields() const {
    for (const std::string& key : Keys()) {
        if (!_askedFor.contains(key)) throw ContentError(fmt::format("{}: {}: unknown field", _source, PathOf(key)));
    }
}

void JsonReader::Refuse(std::string_view expected) const {
    throw ContentError(fmt::format("{}: {}{}expected {}", _source, _path, _path.empty() ? "" : ": ", expected));
}

JsonReader JsonReader::Child(const nlohmann::json& value, std::string path) const {
    // This shared pointer aims at the inner value but shares ownership of the document, so a child
    // stays valid after its parent reader is gone.
    return {std::shared_ptr<const nlohmann::json>(_value, &value), _source, std::move(path)};
}

std::string JsonReader::PathOf(std::string_view key) const {
    // Key `cost` under `units[2]` gives `units[2].cost`.
    return _path.empty() ? std::string(key) : fmt::format("{}.{}", _path, key);
}

} // namespace tendrio
