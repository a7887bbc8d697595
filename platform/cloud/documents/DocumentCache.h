#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/cloud/Vocabulary.h"

namespace tendrio::cloud {

/// What the server was last known to hold of the documents that the game starts from: the configuration, and the
/// player's own profile and saves. Other players' documents are not kept, so it stays a few kilobytes.
///
/// It tells "known to be absent" (null) from "never seen" (no answer). A collection is a map of documents by path.
class DocumentCache {
public:
    DocumentCache(std::filesystem::path file, const std::string& uid);

    std::optional<Value> FindDocument(const std::string& path) const;
    std::optional<Map> FindCollection(const std::string& collection) const;

    void StoreDocument(const std::string& path, const Value& document);
    void StoreCollection(const std::string& collection, const Map& documents);
    /// Follows writes that the server has acknowledged.
    void Apply(std::span<const protocol::Write> writes);

private:
    bool Keeps(std::string_view path) const;
    void SaveIfChanged();

    std::filesystem::path _file;
    std::string _profile;
    std::string _saves;
    Value _onDisk;
    Map _documents;
    /// The collections of which `_documents` has every document.
    Map _wholeCollections;
};

/// Applies a write to a copy on the device, with the device's clock for the server's. An update of an absent document
/// does nothing.
void ApplyLocally(const protocol::Write& write, Value& document);

} // namespace tendrio::cloud
