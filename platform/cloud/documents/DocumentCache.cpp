/*
 * Answers reads from two maps in memory, one of documents by path and one of collections held
 * whole, both loaded from a single file at construction. Stores and acknowledged writes first pass
 * the `Keeps` filter, then change the maps, and `SaveIfChanged` writes both out together.
 */
#include "platform/cloud/documents/DocumentCache.h"

#include "platform/cloud/ValueFiles.h"
#include "protocol/Path.h"

namespace tendrio::cloud {

using protocol::IsWithin;
using protocol::ParentOf;

// The members initialise in the header's order: `_onDisk` needs `_file`, and both maps read
// `_onDisk`.
DocumentCache::DocumentCache(std::filesystem::path file, const std::string& uid)
    : _file(std::move(file)),
      _profile(protocol::ChildOf("scores", uid)),
      _saves(protocol::ChildOf("users", uid)),
      _onDisk(LoadValue(_file)),
      _documents(_onDisk["documents"].Fields()),
      _wholeCollections(_onDisk["wholeCollections"].Fields()) {}

std::optional<Value> DocumentCache::FindDocument(const std::string& path) const {
    if (const auto known = _documents.find(path); known != _documents.end()) return known->second;
    // A whole collection proves that a path without an entry is absent.
    if (_wholeCollections.contains(ParentOf(path))) return Value();
    return std::nullopt;
}

std::optional<Map> DocumentCache::FindCollection(const std::string& collection) const {
    if (!_wholeCollections.contains(collection)) return std::nullopt;
    Map documents;
    for (const auto& [path, document] : _documents) {
        if (ParentOf(path) == collection) documents[path] = document;
    }
    return documents;
}

void DocumentCache::StoreDocument(const std::string& path, const Value& document) {
    if (!Keeps(path)) return;
    _documents[path] = document;
    SaveIfChanged();
}

void DocumentCache::StoreCollection(const std::string& collection, const Map& documents) {
    if (!Keeps(collection)) return;
    // `insert` keeps existing entries, so without this erase old values would survive, as would
    // documents missing from the new set.
    std::erase_if(_documents, [&](const auto& entry) { return ParentOf(entry.first) == collection; });
    _documents.insert(documents.begin(), documents.end());
    _wholeCollections[collection] = true;
    SaveIfChanged();
}

void DocumentCache::Apply(std::span<const protocol::Write> writes) {
    bool isTouched = false;
    for (const protocol::Write& write : writes) {
        const bool replacesAll = write.kind == protocol::WriteKind::Set || write.kind == protocol::WriteKind::Delete;
        // A write that builds on the present value is skipped when that value was never seen; a
        // known null still counts as seen.
        if (!Keeps(write.path) || (!replacesAll && !FindDocument(write.path))) continue;
        ApplyLocally(write, _documents[write.path]);
        isTouched = true;
    }
    if (isTouched) SaveIfChanged();
}

// The profile matches by exact path, so storing the collection `scores` is ignored.
bool DocumentCache::Keeps(std::string_view path) const {
    return IsWithin(path, "config") || IsWithin(path, _saves) || path == _profile;
}

void DocumentCache::SaveIfChanged() {
    const Value state = Map{{"documents", _documents}, {"wholeCollections", _wholeCollections}};
    // `exchange` returns the previous state, so an unchanged one costs no file write.
    if (std::exchange(_onDisk, state) != state) StoreValue(_file, state);
}

// Swallowing the error lets the loops in `Apply` and `SaveQueue::LayOver` go on to later writes.
void ApplyLocally(const protocol::Write& write, Value& document) {
    try {
        write.ApplyTo(document, WallClock::Now());
    } catch (const CloudError&) {
        // The server's answer to the write itself reports it.
    }
}

} // namespace tendrio::cloud
