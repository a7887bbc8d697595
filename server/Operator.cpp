/*
 * Runs reads and writes as jobs on the storage and waits for each one. All writes, from a single
 * document to a whole seed folder, become a batch that one private Apply commits in one job;
 * seeding differs only in keeping what is already there.
 */
#include "server/Operator.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "protocol/ValueJson.h"
#include "server/documents/Commit.h"
#include "server/documents/RemoteConfig.h"

namespace tendrio::server {
namespace {

constexpr std::int64_t Unlimited = std::numeric_limits<std::int64_t>::max();

} // namespace

Value Operator::Get(const std::string& path) {
    // The job may capture the path by reference because this call does not return before it has
    // run.
    return _storage.RunAndWait({Access::Read, [&](Tables& tables) { return tables.Get(path); }});
}

Map Operator::List(const std::string& collection) {
    const Value documents = _storage.RunAndWait(
        {Access::Read, [&](Tables& tables) { return tables.ListDocuments(collection, Unlimited); }});
    Map byId;
    for (const Value& document : documents.Items()) byId[document["id"].AsText().value()] = document["fields"];
    return byId;
}

void Operator::Set(const std::string& path, Map fields) {
    Apply(protocol::WriteBatch().Set(path, std::move(fields)));
}

void Operator::Apply(const protocol::WriteBatch& batch) {
    Apply(batch, Existing::Replace);
}

Value Operator::RemoteConfig() {
    return Get(std::string(RemoteConfigPath));
}

void Operator::SetRemoteConfig(const JsonReader& config) {
    Set(std::string(RemoteConfigPath), ParseRemoteConfig(config));
}

void Operator::Seed(const std::filesystem::path& folder) {
    protocol::WriteBatch batch;
    std::error_code noDocuments;
    // With an error code, a missing "config" folder gives an empty loop instead of an exception,
    // so a seed folder may hold only the remote configuration.
    for (const std::filesystem::path& file : std::filesystem::directory_iterator(folder / "config", noDocuments)) {
        // The file name without its extension becomes the ID: "config/shop.json" is stored as the
        // child "shop" of "config".
        if (file.extension() == ".json")
            batch.Set(protocol::ChildOf("config", file.stem().string()), ReadDocument(file));
    }
    if (const auto file = folder / "remote_config.json"; std::filesystem::exists(file)) {
        batch.Set(std::string(RemoteConfigPath), ParseRemoteConfig(JsonReader::FromFile(file)));
    }
    Apply(batch, Existing::Keep);
}

Map Operator::ReadDocument(const std::filesystem::path& file) {
    const JsonReader document = JsonReader::FromFile(file);
    if (!document.Raw().is_object()) document.Refuse("an object");
    return protocol::FromJson(document.Raw().dump()).Fields();
}

void Operator::Apply(const protocol::WriteBatch& batch, Existing existing) {
    const auto commitBatch = [&](Tables& tables) {
        Commit commit(tables, WallClock::Now());
        for (const protocol::Write& write : batch.Writes()) {
            // When keeping, a write is staged only if its path had no document before. This is
            // decided per document, so a partly seeded database gets just those it lacks.
            if (existing == Existing::Replace || commit.DraftOf(write.path).before.IsNull()) commit.Stage(write);
        }
        return commit.Store(Unlimited);
    };
    _storage.RunAndWait({Access::Write, commitBatch});
}

} // namespace tendrio::server
