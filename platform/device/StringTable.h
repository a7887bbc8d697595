#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Strings.h"

namespace tendrio {

/// Texts by key, in one language: the merge of all the JSON files in a folder, each an object of texts, so that every
/// screen keeps its texts in a file of its own.
class StringTable {
public:
    /// A missing folder makes an empty table. Throws ContentError for a malformed file, and for a key to which two
    /// files give different texts.
    explicit StringTable(const std::filesystem::path& folder);

    std::optional<std::string> Find(std::string_view key) const;

private:
    void Merge(const std::filesystem::path& file);

    StringMap<std::string> _texts;
};

} // namespace tendrio
