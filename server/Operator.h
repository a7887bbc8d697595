#pragma once

#include <filesystem>
#include <string>

#include "platform/base/JsonReader.h"
#include "protocol/WriteBatch.h"
#include "server/storage/Storage.h"

namespace tendrio::server {

/// Reads and writes documents past the access rules, for the command line and for seeding. No connection leads here.
/// Calls block, and throw `CloudError` or, for a bad file, `ContentError`.
class Operator {
public:
    explicit Operator(Storage& storage) : _storage(storage) {}

    /// Null when absent.
    Value Get(const std::string& path);
    /// A collection's documents, by ID.
    Map List(const std::string& collection);

    void Set(const std::string& path, Map fields);
    void Apply(const protocol::WriteBatch& batch);

    Value RemoteConfig();
    void SetRemoteConfig(const JsonReader& config);

    /// Stores `config/<name>.json` and `remote_config.json` of this folder, each unless the database has it already.
    void Seed(const std::filesystem::path& folder);

    /// A file that holds one JSON object.
    static Map ReadDocument(const std::filesystem::path& file);

private:
    enum class Existing { Replace, Keep };

    void Apply(const protocol::WriteBatch& batch, Existing existing);

    Storage& _storage;
};

} // namespace tendrio::server
