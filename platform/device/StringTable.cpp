/*
 * Reads a folder's JSON files into one map at construction; lookups afterwards use only that map.
 */
#include "platform/device/StringTable.h"

#include <set>
#include <system_error>

#include "platform/base/JsonReader.h"

namespace tendrio {

StringTable::StringTable(const std::filesystem::path& folder) {
    std::error_code missing;
    // Directory iteration has no specified order, so sorting the paths fixes which of two
    // conflicting files is refused. A folder that cannot be opened sets the error code and yields
    // no files.
    const std::set<std::filesystem::path> inOrder(std::filesystem::directory_iterator(folder, missing), {});
    for (const auto& file : inOrder) {
        if (file.extension() == ".json") Merge(file);
    }
}

std::optional<std::string> StringTable::Find(std::string_view key) const {
    const auto entry = _texts.find(key);
    if (entry == _texts.end()) return std::nullopt;
    return entry->second;
}

void StringTable::Merge(const std::filesystem::path& file) {
    JsonReader json = JsonReader::FromFile(file);
    for (const std::string& key : json.Keys()) {
        const JsonReader field = json.Require(key);
        const auto text = field.As<std::string>();
        // An entry already there stays, so "Play" and then "Play" passes, while "Play" and then
        // "Start" is refused at the later file.
        const std::string& held = _texts.try_emplace(key, text).first->second;
        if (held != text) field.Refuse("\"" + held + "\", as another file of this table has it");
    }
}

} // namespace tendrio
