#pragma once

#include <compare>
#include <string>
#include <vector>

#include "app/data/DocumentMapping.h"

namespace tendrio::app {

/// Two to four numbers, such as 1.4.2. A missing number is lower than 0, so 1.2 is lower than 1.2.0.
class Version {
public:
    /// Throws `MappingError` for any other text.
    static Version Parse(std::string_view text);
    std::string ToString() const;

    auto operator<=>(const Version&) const = default;

private:
    std::vector<int> _numbers;
};

struct VersionFirestoreConverter {
    static Version Read(const cloud::Value& value);
    static cloud::Value Write(const Version& version) { return version.ToString(); }
};
template <>
struct DocumentConverter<Version> : VersionFirestoreConverter {};

} // namespace tendrio::app
