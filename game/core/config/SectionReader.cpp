/*
 * Turns single JSON values into fields: each overload converts the value to its C++ type and
 * applies the rule that came with it. A value that breaks its rule goes to JsonReader::Refuse with
 * a text of what was expected. Numbers are assigned before they are checked, so a refused one is
 * already in the field.
 */
#include "game/core/config/SectionReader.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/core/content/Palette.h"
#include "platform/base/Format.h"

namespace tendrio::game {
namespace {

// Both ends are accepted. The number is read again as a double, so the test sees it before any
// rounding to float.
void RequireWithin(const JsonReader& json, Bounds bounds) {
    const double number = json.As<double>();
    if (number < bounds.min || number > bounds.max)
        json.Refuse(fmt::format("a number from {} to {}", bounds.min, bounds.max));
}

} // namespace

void SectionReader::Read(const JsonReader& json, bool& value) {
    value = json.As<bool>();
}

void SectionReader::Read(const JsonReader& json, int& value, Bounds bounds) {
    value = json.As<int>();
    RequireWithin(json, bounds);
}

void SectionReader::Read(const JsonReader& json, float& value, Bounds bounds) {
    value = json.As<float>();
    RequireWithin(json, bounds);
}

void SectionReader::Read(const JsonReader& json, std::string& value) {
    value = json.As<std::string>();
}

void SectionReader::Read(const JsonReader& json, std::string& value, Choices choices) {
    value = choices[Choose(json, choices)];
}

void SectionReader::Read(const JsonReader& json, std::string& value, NamePattern) {
    value = json.As<std::string>();
    try {
        // A trial with one argument finds a bad pattern while the file loads.
        Format(value, "name");
    } catch (const FormatError&) {
        json.Refuse("a text with no other placeholder than {0}");
    }
}

void SectionReader::Read(const JsonReader& json, Color& value) {
    const auto color = Palette::TryHex(json.As<std::string>());
    // Refuse must not return here, since the next line reads the optional.
    if (!color) json.Refuse("a colour such as \"#50d8ff\" or \"#50d8ff80\"");
    value = *color;
}

std::size_t SectionReader::Choose(const JsonReader& json, Choices choices) {
    const auto chosen = std::find(choices.begin(), choices.end(), json.As<std::string>());
    if (chosen == choices.end()) json.Refuse(fmt::format("one of {}", fmt::join(choices, ", ")));
    return chosen - choices.begin();
}

} // namespace tendrio::game
